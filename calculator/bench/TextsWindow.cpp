// The menu window with every text QUELIN4 shows at start drawn in QUELIN4's
// fonts, and nothing else of it: what the fonts cost apart from its controls,
// pictures and chart. Reported beside the goals, it is not one of them.
#include <QPainter>
#include <initializer_list>

#include "TAbMiniTrend.h"
#include "WindowFonts.h"
#include "YardstickWindow.h"

namespace {

using quelin4::TAbMiniTrend;

constexpr int kColumnWidth = 100;  // pixels

class Texts final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QFont window = quelin4::fonts::Window();
    int x = 0;  // one column a font, all inside the window
    const auto draw = [&](const QFont& font, std::initializer_list<const char*> texts) {
      painter.setFont(font);
      int y = 0;
      for (const char* text : texts) {
        y += painter.fontMetrics().height();
        painter.drawText(QPoint(x, y), QString::fromLatin1(text));
      }
      x += kColumnWidth;
    };
    draw(window, {"year", "month", "day", "time", "age", "phase", "ra", "dec", "enable auto time",
                  "disable auto time"});
    draw(quelin4::fonts::ChartCaption(), {"age/phase"});
    draw(TAbMiniTrend::TextFont(window, TAbMiniTrend::kNamePixels),
         {"age", "days", "phase", "(illum.)"});
    draw(TAbMiniTrend::TextFont(window, TAbMiniTrend::kValuePixels), {"0 days", "0 %"});
    draw(TAbMiniTrend::TextFont(window, TAbMiniTrend::kScalePixels),
         {"0", "7", "14", "21", "28", "25", "50", "75", "100"});
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  BuildMenuWindow(window, *new Texts(&window));
  return ShowWindow(window);
}
