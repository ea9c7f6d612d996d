/*
 * Builds the form on temporary floppies and checks what it shows and how it answers before a file
 * is copied. A test writes INSTALL.INI, or leaves it out, and then calls Form(), whose
 * construction opens the conversation, reads the settings and may already show a box. The checks
 * read the form's widgets, its State(), the recorded boxes and the counters of the fake
 * conversation. Readability is judged from pixels: part of the window is grabbed as an image and
 * its colours are weighed against the most frequent one. main() supplies the offscreen Qt
 * application that the widgets need.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <cmath>
#include <map>
#include <optional>

#include "Fixtures.h"
#include "InstallLayout.h"
#include "InstallRun.h"

namespace install {
namespace {

using platform::BoxKind;
using platform::BoxRequest;

using FormStartUp = InstallerFixture;

// The sRGB figures of relative luminance and contrast (WCAG 2).
constexpr double kChannelMax = 255.0;
constexpr double kLinearLimit = 0.03928;
constexpr double kLinearSlope = 12.92;
constexpr double kGammaOffset = 0.055;
constexpr double kGamma = 2.4;
constexpr double kRedWeight = 0.2126;
constexpr double kGreenWeight = 0.7152;
constexpr double kBlueWeight = 0.0722;
constexpr double kFlare = 0.05;
// Contrast large enough for normal text.
constexpr double kReadable = 4.5;

// Contrast ratio of two colours by their relative luminance (1 to 21).
double Contrast(QColor a, QColor b) {
  auto luminance = [](QColor c) {
    auto linear = [](int channel) {
      const double v = channel / kChannelMax;
      // Dark channels take the straight line and the others the power curve: 10 gives 0.0392 and
      // stays on the line, 11 gives 0.0431 and goes to the curve.
      return v <= kLinearLimit ? v / kLinearSlope
                               : std::pow((v + kGammaOffset) / (1 + kGammaOffset), kGamma);
    };
    return kRedWeight * linear(c.red()) + kGreenWeight * linear(c.green()) +
           kBlueWeight * linear(c.blue());
  };
  // The braces make minmax return copies, so nothing refers to the temporaries afterwards. Sorting
  // the two also makes the order of the arguments irrelevant.
  const auto [dark, light] = std::minmax({luminance(a), luminance(b)});
  // White on black gives (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1. The flare
  // also keeps the divisor above zero for pure black.
  return (light + kFlare) / (dark + kFlare);
}

// The ground of an area is its most frequent colour; the text on it is
// judged by its best-drawn pixel (the core of a glyph, not its smoothed edge).
double TextContrast(const QImage& image, const QRect& area) {
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
  // The area must hold at least one pixel, or this would dereference the end of an empty map. When
  // two colours are equally frequent, the one with the lower QRgb value is taken.
  const QRgb ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                        return a.second < b.second;
                      })->first;
  // An area of a single colour keeps this 1, so a text that was never drawn fails the kReadable
  // check instead of passing unseen.
  double best = 1;
  for (const auto& [colour, count] : counts) best = std::max(best, Contrast(colour, ground));
  return best;
}

TEST_F(FormStartUp, WindowShowsTheSettingsAndEveryControlAtItsPlace) {
  Ini("[Install]\nInstallTitle=Quelin 4 setup\nDir=~/quelin\nGroupTitle=Quelin\n");
  TForm1& f = Form();

  // The fake's OpenAtLoad() goes through OpenLink(), so one connect at load raises both counters.
  // A second connect by either way would make opens 2.
  EXPECT_EQ(conversation.loadOpens, 1);  // the automatic connect at load
  EXPECT_EQ(conversation.opens, 1);
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(f.objectName(), "Form1");
  EXPECT_EQ(f.windowTitle(), "Quelin 4 setup");
  EXPECT_EQ(f.DirName->text(), "~/quelin");
  EXPECT_EQ(f.GroupTitle->text(), "Quelin");
  EXPECT_TRUE(f.Gauge1->isHidden());
  EXPECT_TRUE(f.Panel1->text().isEmpty());
  EXPECT_EQ(f.State().FloppyCount, 1);
  // The form is given the path of a program, not a folder; the source is that path without its
  // last part, and the closing slash is kept.
  EXPECT_EQ(f.State().SourceDir, floppy.str() + "/");
  EXPECT_EQ(f.State().WinDir, windows.str());
  EXPECT_EQ(f.State().SysDir, system.str());
  EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));  // a fixed size
  EXPECT_EQ(f.centralWidget()->size(), layout::kClient);
  EXPECT_EQ(f.centralWidget()->palette().color(QPalette::Window), layout::kClientColor);

  const struct {
    QWidget* widget;
    QRect geometry;
  } places[] = {
      {f.Label2, layout::Label2},         {f.Label1, layout::Label1},
      {f.DirName, layout::DirName},       {f.Label3, layout::Label3},
      {f.GroupTitle, layout::GroupTitle}, {f.Panel1, layout::Panel1},
      {f.Gauge1, layout::Gauge1},         {f.CreateButton, layout::CreateButton},
      {f.Button2, layout::Button2},
  };
  for (const auto& p : places)
    EXPECT_EQ(p.widget->geometry(), p.geometry) << p.widget->objectName().toStdString();
  EXPECT_EQ(f.Label2->text(), "Enter groupname and directory name to install to or use default.");
  EXPECT_EQ(f.Label2->font().pixelSize(), layout::kLabel2FontPixels);
  EXPECT_EQ(f.Label1->text(), "Directory name");
  EXPECT_EQ(f.Label3->text(), " Windows Group");
  EXPECT_EQ(f.CreateButton->text(), "INSTALL");
  EXPECT_EQ(f.Button2->text(), "QUIT");
  EXPECT_TRUE(f.CreateButton->isDefault());
  EXPECT_EQ(f.Panel1->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(f.Gauge1->minimum(), 0);
  EXPECT_EQ(f.Gauge1->maximum(), installer::kGaugeFull);
  EXPECT_EQ(f.File1->title(), "File");
  EXPECT_EQ(f.Close1->text(), "Close");
  EXPECT_EQ(f.Help1->title(), "Help");
  EXPECT_EQ(f.Message1->text(), "Message");

  // Tab order DirName, INSTALL, QUIT, GroupTitle; DirName is the active control.
  auto nextTab = [](QWidget* w) {
    // Steps at least once before testing, so the search leaves the widget it starts from, and then
    // passes over those that Tab does not reach, such as captions.
    do w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
  };
  EXPECT_EQ(nextTab(f.DirName), f.CreateButton);
  EXPECT_EQ(nextTab(f.CreateButton), f.Button2);
  EXPECT_EQ(nextTab(f.Button2), f.GroupTitle);
  EXPECT_EQ(nextTab(f.GroupTitle), f.DirName);
  // The window has not been shown here, so this is the control that will take the focus once the
  // window is active.
  EXPECT_EQ(f.focusWidget(), f.DirName);
}

TEST_F(FormStartUp, StatusTextAndPercentageAreReadable) {
  Ini("[Install]\n");
  TForm1& f = Form();
  f.show();
  f.Panel1->setText(QStringLiteral("/media/floppy/QUELIN_ copied on Hard Drive"));
  // As the window shows it, ground included.
  const QImage panel = f.centralWidget()->grab(f.Panel1->geometry()).toImage();
  constexpr int kFramePixels = 2;  // the panel's raised edge and a pixel of room
  // The rim is cut off on all four sides because TextContrast() takes the best pixel it finds: a
  // dark or light frame line could otherwise pass in place of the text.
  EXPECT_GE(TextContrast(panel, panel.rect().adjusted(kFramePixels, kFramePixels, -kFramePixels,
                                                      -kFramePixels)),
            kReadable);

  // At half the bar the percentage stands half on the bar, half beside it.
  f.Gauge1->show();
  f.Gauge1->setValue(installer::kGaugeFull / 2);
  const QImage gauge = f.centralWidget()->grab(f.Gauge1->geometry()).toImage();
  const int middle = gauge.width() / 2;
  constexpr int kRoom = 2;  // pixels kept off the border and off the bar's end
  // For a gauge 200 pixels wide the middle is 100: this area spans 2 to 97 and the one beside it
  // 102 to 197, so neither touches the end of the bar.
  const QRect onBar(kRoom, kRoom, middle - 2 * kRoom, gauge.height() - 2 * kRoom);
  const QRect beside(middle + kRoom, kRoom, gauge.width() - middle - 2 * kRoom,
                     gauge.height() - 2 * kRoom);
  // The outer corners lie away from the percentage in the middle, so these two pixels show the
  // bare ground. They prove that one half is on the bar and the other is not.
  EXPECT_EQ(QColor(gauge.pixel(onBar.topLeft())), layout::kGaugeBarColor);
  EXPECT_EQ(QColor(gauge.pixel(beside.topRight())), QColor(Qt::black));
  EXPECT_GE(TextContrast(gauge, onBar), kReadable);
  EXPECT_GE(TextContrast(gauge, beside), kReadable);
}

TEST_F(FormStartUp, ConversationOpensBeforeTheSettingsAreRead) {
  Ini("[Install]\nNumberOfFloppys=x\n");
  // Stays empty if the conversation is never opened, which the check below tells apart from an
  // opening with no box shown.
  std::optional<std::size_t> boxesAtOpen;
  // Must be set before Form(), because the fake calls it from OpenLink() while the form is still
  // being built.
  conversation.onOpen = [&] { boxesAtOpen = boxes.Shown().size(); };
  Form();
  EXPECT_EQ(boxesAtOpen, std::optional<std::size_t>(0));
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

// No Ini() call here: the floppy has no INSTALL.INI at all, unlike the tests that write an empty
// section.
TEST_F(FormStartUp, MissingSettingsFileEndsTheProgram) {
  EXPECT_TRUE(Form().EndProgramRequested());
  EXPECT_EQ(
      boxes.Shown(),
      (std::vector<BoxRequest>{{BoxKind::Plain, "install",
                                "Installation was impossible , INSTALL.INI is not on floppy !!"}}));
}

TEST_F(FormStartUp, FloppyCountThatDoesNotConvertStopsTheRestOfFormCreate) {
  Ini("[Install]\nInstallTitle=T\nDir=/d\nNumberOfFloppys=x\n");
  TForm1& f = Form();
  EXPECT_FALSE(f.EndProgramRequested());
  EXPECT_EQ(boxes.Shown(), (std::vector<BoxRequest>{{BoxKind::Error, "installation windows",
                                                     "'x' is not a valid integer value."}}));
  // These checks pin the order of the start-up: title and directory are already set when the
  // conversion fails, the count keeps its 1, and the gauge is not yet hidden as it is after a full
  // start-up.
  EXPECT_EQ(f.State().FloppyCount, 1);
  EXPECT_FALSE(f.Gauge1->isHidden());
  EXPECT_EQ(f.windowTitle(), "T");
  EXPECT_EQ(f.DirName->text(), "/d");
}

TEST_F(FormStartUp, FloppyCountsFromTheSettings) {
  const struct {
    const char* name;
    std::string text;
    int count;
  } cases[] = {
      {"decimal", "2", 2},
      {"only the first three characters", "1000", 100},
      {"hexadecimal", "$0A", 10},
      {"empty: one floppy", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ini("[Install]\nNumberOfFloppys=" + c.text + "\n");
    // Without this Form() would return the form of the case before, and its count would be
    // compared with the new settings.
    form.reset();
    EXPECT_EQ(Form().State().FloppyCount, c.count);
  }
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(FormStartUp, HelpMessageAndQuit) {
  Ini("[Install]\n");
  TForm1& f = Form();
  EXPECT_TRUE(f.windowTitle().isEmpty());
  f.Message1->trigger();
  EXPECT_EQ(
      boxes.Shown(),
      (std::vector<BoxRequest>{
          {BoxKind::System, "info",
           "This installer will automatically install the files to the correct locations."}}));
  f.show();
  f.Close1->trigger();
  EXPECT_FALSE(f.isVisible());
  f.show();
  f.Button2->click();
  EXPECT_FALSE(f.isVisible());
}

TEST_F(FormStartUp, EnterPressesTheFocusedButtonOrInstallAndEscapeQuits) {
  Ini("[Install]\n");  // no directory: INSTALL answers at once with its message
  const QString noDirectory = "Enter the name of the directory to install to !!";
  const struct {
    const char* name;
    // A function rather than a pointer to the widget, because the form is built anew for each case
    // and its widgets do not exist yet when the table is filled.
    QWidget* (*target)(TForm1&);
    Qt::Key key;
    std::vector<QString> boxes;
    bool closed;
  } cases[] = {
      {"Enter in a field",
       [](TForm1& f) -> QWidget* { return f.GroupTitle; },
       Qt::Key_Return,
       {noDirectory},
       false},
      {"Enter on INSTALL",
       [](TForm1& f) -> QWidget* { return f.CreateButton; },
       Qt::Key_Enter,
       {noDirectory},
       false},
      {"Enter on QUIT", [](TForm1& f) -> QWidget* { return f.Button2; }, Qt::Key_Return, {}, true},
      {"Escape in a field",
       [](TForm1& f) -> QWidget* { return f.DirName; },
       Qt::Key_Escape,
       {},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.reset();
    // The boxes outlive the form, so the message of an earlier case would otherwise be counted
    // again.
    boxes.Clear();
    TForm1& f = Form();
    f.show();
    QWidget* target = c.target(f);
    target->setFocus();
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    // Delivered before the call returns, so the event may live on the stack and the checks can
    // follow at once. Qt passes a key press that the target leaves unaccepted on to its parents.
    QApplication::sendEvent(target, &press);
    EXPECT_EQ(BoxTexts(), c.boxes);
    EXPECT_EQ(f.isVisible(), !c.closed);
  }
}

}  // namespace
}  // namespace install

int main(int argc, char** argv) {
  // Has to come before the QApplication, which chooses its platform plugin while it is
  // constructed. The tests then need no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // The application object lives until the tests have ended, so each form is built and destroyed
  // while it exists.
  return RUN_ALL_TESTS();
}
