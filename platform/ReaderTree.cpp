#include "ReaderTree.h"

#include <QAccessibleWidget>
#include <QMenu>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace platform {
namespace {

// Properties on the widgets themselves: each widget says what it is, so no
// table outlives them.
constexpr const char* kRoleProperty = "quelin_reader_role";
constexpr const char* kOnlyWhatIsSeenProperty = "quelin_reader_only_what_is_seen";
constexpr const char* kDecorationProperty = "quelin_reader_decoration";
constexpr const char* kStackProperty = "quelin_reader_stack";

bool Has(const QWidget& widget, const char* property) {
  return widget.property(property).toBool();
}

// The children a reader meets, as Qt lists them (no windows, no menus, which
// are told of by their menu bar), less the decorations and the hidden ones;
// of a stack of pictures, the highest one shown (children lie in the order
// they are stacked, the lowest first), in the place of the stack's lowest, so
// that what a reader meets stays where it was as the pictures change.
QList<QWidget*> ReadChildren(const QWidget& container) {
  QList<QWidget*> shown;
  for (QObject* object : container.children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (child == nullptr || child->isWindow() || qobject_cast<QMenu*>(child) != nullptr ||
        Has(*child, kDecorationProperty) || child->isHidden()) {
      continue;
    }
    shown.append(child);
  }
  const auto stackOf = [](const QWidget* widget) {
    return widget->property(kStackProperty).toString();
  };
  QList<QWidget*> seen;
  QStringList placed;
  for (QWidget* child : shown) {
    const QString stack = stackOf(child);
    if (stack.isEmpty()) {
      seen.append(child);
    } else if (!placed.contains(stack)) {
      placed.append(stack);
      const auto highest = std::find_if(shown.crbegin(), shown.crend(), [&](const QWidget* other) {
        return stackOf(other) == stack;
      });
      seen.append(*highest);
    }
  }
  return seen;
}

class ReaderWidget final : public QAccessibleWidget {
 public:
  ReaderWidget(QWidget* widget, QAccessible::Role role, bool onlyWhatIsSeen)
      : QAccessibleWidget(widget, role), onlyWhatIsSeen_(onlyWhatIsSeen) {}

  int childCount() const override {
    if (!onlyWhatIsSeen_) return QAccessibleWidget::childCount();
    return static_cast<int>(ReadChildren(*widget()).size());
  }
  QAccessibleInterface* child(int index) const override {
    if (!onlyWhatIsSeen_) return QAccessibleWidget::child(index);
    const QList<QWidget*> children = ReadChildren(*widget());
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!onlyWhatIsSeen_) return QAccessibleWidget::indexOfChild(child);
    if (child == nullptr) return -1;
    return static_cast<int>(ReadChildren(*widget()).indexOf(child->object()));
  }

 private:
  bool onlyWhatIsSeen_;
};

QAccessibleInterface* ReaderWidgetInterface(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  const QVariant role = widget->property(kRoleProperty);
  const bool onlyWhatIsSeen = Has(*widget, kOnlyWhatIsSeenProperty);
  if (!role.isValid() && !onlyWhatIsSeen) return nullptr;
  return new ReaderWidget(
      widget, role.isValid() ? static_cast<QAccessible::Role>(role.toInt()) : QAccessible::Client,
      onlyWhatIsSeen);
}

void InstallFactory() {
  QAccessible::installFactory(ReaderWidgetInterface);  // Qt keeps each factory once
}

}  // namespace

void SetReaderRole(QWidget& widget, QAccessible::Role role) {
  InstallFactory();
  widget.setProperty(kRoleProperty, static_cast<int>(role));
}

void TellOnlyWhatIsSeen(QWidget& container) {
  InstallFactory();
  container.setProperty(kOnlyWhatIsSeenProperty, true);
}

void MarkAsDecoration(QWidget& decoration) {
  decoration.setProperty(kDecorationProperty, true);
}

void StackInOnePlace(QWidget& picture, const QString& stack) {
  picture.setProperty(kStackProperty, stack);
}

}  // namespace platform
