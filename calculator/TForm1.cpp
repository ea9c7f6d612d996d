// The window as it stands at start: every component in its creation order
// (later ones lie over earlier ones), with its place, size, texts and settings.
#include "TForm1.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "AltChords.h"
#include "FixedSizeWindow.h"
#include "FramePlacement.h"
#include "LineEditReader.h"
#include "PictureControl.h"
#include "Pictures.h"
#include "Placement.h"
#include "Quelin4Layout.h"
#include "ReadableLabel.h"
#include "ReaderAnnouncer.h"
#include "ReaderTree.h"
#include "TAbFlashTimer.h"
#include "TAbMiniTrend.h"
#include "WindowFonts.h"

// The resources' initialisation must be named outside any namespace.
static void InitPictureResources() {
  Q_INIT_RESOURCE(pictures);  // drawn by the build
}

namespace quelin4 {

using platform::Place;

namespace {

const QColor kAqua{0, 255, 255};
const QColor kSilver{192, 192, 192};
constexpr QSize kGlyphImage{16, 16};
constexpr int kTimer1IntervalMs = 1000;
// One automatic step every 5 s. With a chart column each second, the trace moves about five
// columns for each new pair of values.
constexpr int kTimer2IntervalMs = 5000;
constexpr int kTimeScale = 10;          // tenths of a second per chart column
constexpr int kBevelLineWidth = 1;      // pixels
constexpr int kChartFrameSpacing = 10;  // pixels between the chart's outer frame and its face
constexpr double kAgeScaleTop = 28;     // days
constexpr double kPhaseScaleTop = 100;  // percent

// Plain text keeps QLabel from guessing at rich text. Top-left alignment replaces QLabel's
// vertical centring, so the text starts at the corner of its place.
QLabel* MakeLabel(QWidget* client, const QRect& place, const QString& text) {
  auto* label = Place(new QLabel(text, client), place);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// A result: a reader hears what it is by its name and its figure as its text.
platform::ReadableLabel* MakeResultLabel(QWidget* client, const QRect& place,
                                         const QString& accessibleName) {
  auto* label = Place(new platform::ReadableLabel(client), place);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setAccessibleName(accessibleName);
  // Changes only the ground colour in a copy of the label's palette, so the text colour stays. The
  // colour shows only because autoFillBackground is switched on below; a child widget otherwise
  // leaves its ground to the parent.
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, kAqua);
  label->setPalette(palette);
  label->setAutoFillBackground(true);
  return label;
}

enum class BevelStyle { Raised, Lowered };

QFrame* MakeBevel(QWidget* client, const QRect& place, BevelStyle style) {
  auto* bevel = Place(new QFrame(client), place);
  bevel->setFrameStyle(QFrame::Panel |
                       (style == BevelStyle::Raised ? QFrame::Raised : QFrame::Sunken));
  bevel->setLineWidth(kBevelLineWidth);
  bevel->setAttribute(Qt::WA_TransparentForMouseEvents);  // a frame, never a target
  platform::MarkAsDecoration(*bevel);                     // nor anything a reader meets
  return bevel;
}

PictureControl* MakePhaseSlot(QWidget* client, const pictures::Picture& picture, const QRect& place,
                              const QString& phaseName) {
  auto* slot = Place(new PictureControl(picture, PictureControl::Fit::Stretch, client), place);
  slot->setAccessibleName(phaseName);
  platform::StackInOnePlace(*slot, QStringLiteral("phase"));
  slot->setVisible(false);
  return slot;
}

// The field starts empty. Button1Click does nothing while the year or the month is still empty.
QLineEdit* MakeEdit(QWidget* client, const QRect& place) {
  return Place(new QLineEdit(client), place);
}

// The glyph's normal and disabled images, their ground made transparent by the build.
QIcon GlyphIcon() {
  QIcon icon(pictures::LoadBitmap(pictures::kGlyph));
  icon.addPixmap(pictures::LoadBitmap(pictures::kGlyphDisabled), QIcon::Disabled);
  return icon;
}

void ConfigureTrend(TAbMiniTrend& trend) {
  // Each tick of Timer2 sets one reading, an hour of the walk: a reader hears
  // how many hours the traces show.
  trend.SetReadingUnit({QStringLiteral("hour"), QStringLiteral("hours")});
  trend.SetCaption(QStringLiteral("age/phase"));
  trend.SetCaptionFont(fonts::ChartCaption());
  trend.SetBevelInner({.lowered = true, .spacing = 0, .color = kSilver});
  trend.SetBevelOuter({.lowered = true, .spacing = kChartFrameSpacing, .color = kSilver});
  trend.SetSignalSettingsCh1({.Name1 = QStringLiteral("age"),
                              .Name2 = QStringLiteral("days"),
                              .ValueUnit = QStringLiteral("days"),
                              .ValueFormat = QStringLiteral("##0"),
                              .ValueFrom = 0,
                              .ValueTo = kAgeScaleTop});
  trend.SetSignalSettingsCh2({.Name1 = QStringLiteral("phase"),
                              .Name2 = QStringLiteral("(illum.)"),
                              .ValueUnit = QStringLiteral("%"),
                              .ValueFormat = QStringLiteral("##0"),
                              .ValueFrom = 0,
                              .ValueTo = kPhaseScaleTop});
  trend.SetTimeScale(kTimeScale);
  trend.SetOptions(TAbMiniTrend::opBevelInner | TAbMiniTrend::opBevelOuter |
                   TAbMiniTrend::opCaption | TAbMiniTrend::opScaleCh1 | TAbMiniTrend::opScaleCh2 |
                   TAbMiniTrend::opSignDescCh1 | TAbMiniTrend::opSignDescCh2 |
                   TAbMiniTrend::opGrid | TAbMiniTrend::opTimeLine);
  // Both channels start at 0, as the chart does: no reading of the walk yet.
}

}  // namespace

TForm1::TForm1(platform::MessageBoxes& boxes, QWidget* parent)
    : QMainWindow(parent), boxes_(boxes) {
  InitPictureResources();
  platform::InstallLineEditReader();  // before the fields
  setWindowTitle(QStringLiteral("quelin"));
  setWindowIcon(QIcon(pictures::LoadBitmap(pictures::kGlobe)));

  auto* client = new QWidget(this);
  platform::TellOnlyWhatIsSeen(*client);  // no bevels, no hidden pictures
  client->setFont(fonts::Window());
  client->setFixedSize(layout::kClient);
  setCentralWidget(client);

  CreateControls(client);
  CreateMenu();
  CreateTimers();
  ConnectHandlers();

  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, Edit3);
  setTabOrder(Edit3, Edit4);
  setTabOrder(Edit4, BitBtn1);
  setTabOrder(BitBtn1, Button1);
  setTabOrder(Button1, Button2);
  Edit1->setFocus();

  platform::KeepFixedSize(*this);
  new FramePlacement(*this, layout::kWindowFrame);
  new platform::AltChords(*this, *MainMenu1);
  announcer_ = new platform::ReaderAnnouncer(*this);
}

// Each control is a child of the client area, which deletes it; the members are plain pointers
// that own nothing. Moving a line changes which control lies on top where places overlap.
void TForm1::CreateControls(QWidget* client) {
  Label1 = MakeResultLabel(client, layout::Label1, QStringLiteral("age"));
  Label2 = MakeResultLabel(client, layout::Label2, QStringLiteral("phase"));
  Label3 = MakeResultLabel(client, layout::Label3, QStringLiteral("right ascension"));
  Label4 = MakeResultLabel(client, layout::Label4, QStringLiteral("declination"));
  Label5 = MakeLabel(client, layout::Label5, QStringLiteral("year"));
  Label6 = MakeLabel(client, layout::Label6, QStringLiteral("month"));
  Label7 = MakeLabel(client, layout::Label7, QStringLiteral("day"));
  Label8 = MakeLabel(client, layout::Label8, QStringLiteral("time"));
  Label9 = MakeLabel(client, layout::Label9, QStringLiteral("age"));
  Label10 = MakeLabel(client, layout::Label10, QStringLiteral("phase"));
  Label11 = MakeLabel(client, layout::Label11, QStringLiteral("ra"));
  Label12 = MakeLabel(client, layout::Label12, QStringLiteral("dec"));
  Image1 = MakePhaseSlot(client, pictures::kNew, layout::Image1, QStringLiteral("new moon"));
  // Unlike the phase slots, the emblem is not stretched, is not hidden here and takes no part in
  // the picture cycle.
  Image2 = Place(new PictureControl(pictures::kEmblem, PictureControl::Fit::NaturalSize, client),
                 layout::Image2);
  Image2->setAccessibleName(QStringLiteral("emblem"));
  Bevel1 = MakeBevel(client, layout::Bevel1, BevelStyle::Raised);
  Bevel2 = MakeBevel(client, layout::Bevel2, BevelStyle::Raised);
  Bevel3 = MakeBevel(client, layout::Bevel3, BevelStyle::Lowered);
  Bevel4 = MakeBevel(client, layout::Bevel4, BevelStyle::Lowered);
  Bevel5 = MakeBevel(client, layout::Bevel5, BevelStyle::Lowered);
  Bevel6 = MakeBevel(client, layout::Bevel6, BevelStyle::Lowered);
  Image3 = MakePhaseSlot(client, pictures::kWaningCrescent, layout::Image3,
                         QStringLiteral("waning crescent"));
  Bevel7 = MakeBevel(client, layout::Bevel7, BevelStyle::Lowered);
  Image4 = MakePhaseSlot(client, pictures::kFirstQuarter, layout::Image4,
                         QStringLiteral("first quarter"));
  Image5 = MakePhaseSlot(client, pictures::kFull, layout::Image5, QStringLiteral("full moon"));
  Image6 = MakePhaseSlot(client, pictures::kWaningGibbous, layout::Image6,
                         QStringLiteral("waning gibbous"));
  Image7 =
      MakePhaseSlot(client, pictures::kLastQuarter, layout::Image7, QStringLiteral("last quarter"));
  Image8 = MakePhaseSlot(client, pictures::kWaxingGibbous, layout::Image8,
                         QStringLiteral("waxing gibbous"));
  Image9 = MakePhaseSlot(client, pictures::kWaxingCrescent, layout::Image9,
                         QStringLiteral("waxing crescent"));
  // Timer1Timer indexes this array with the phase's number, so the order must be that of Phase,
  // new moon to waning crescent. The image numbers do not follow it: index 1, waxing crescent, is
  // Image9, and index 7, waning crescent, is Image3.
  phaseSlots_ = {Image1, Image9, Image4, Image8, Image5, Image6, Image7, Image3};
  AbMiniTrend1 = Place(new TAbMiniTrend(client), layout::AbMiniTrend1);
  ConfigureTrend(*AbMiniTrend1);
  Edit1 = MakeEdit(client, layout::Edit1);
  Edit2 = MakeEdit(client, layout::Edit2);
  Edit3 = MakeEdit(client, layout::Edit3);
  Edit4 = MakeEdit(client, layout::Edit4);
  BitBtn1 = Place(new QPushButton(client), layout::BitBtn1);
  BitBtn1->setIcon(GlyphIcon());
  BitBtn1->setIconSize(kGlyphImage);
  BitBtn1->setToolTip(QStringLiteral("Press to calculate"));
  BitBtn1->setAccessibleName(QStringLiteral("calculate"));  // the glyph has no caption
  BitBtn1->setAccessibleDescription(BitBtn1->toolTip());
  Button1 = Place(new QPushButton(QStringLiteral("enable auto time"), client), layout::Button1);
  Button2 = Place(new QPushButton(QStringLiteral("disable auto time"), client), layout::Button2);
  // Enter presses the focused button, as Space does; outside a dialog Qt
  // leaves Enter to a button only when it is marked so.
  for (QPushButton* button : {BitBtn1, Button1, Button2}) button->setAutoDefault(true);

  // Each caption names its field or result for a screen reader.
  Label5->setBuddy(Edit1);
  Label6->setBuddy(Edit2);
  Label7->setBuddy(Edit3);
  Label8->setBuddy(Edit4);
  Label9->setBuddy(Label1);
  Label10->setBuddy(Label2);
  Label11->setBuddy(Label3);
  Label12->setBuddy(Label4);
  AbMiniTrend1->setAccessibleName(QStringLiteral("age/phase"));
}

// menuBar() creates the bar on its first call and the window owns it. The actions are kept in
// members because ConnectHandlers connects them afterwards.
void TForm1::CreateMenu() {
  MainMenu1 = menuBar();
  mymenu = MainMenu1->addMenu(QStringLiteral("File"));
  close1 = mymenu->addAction(QStringLiteral("close"));
  Help1 = MainMenu1->addMenu(QStringLiteral("Help"));
  Message1 = Help1->addAction(QStringLiteral("Message"));
  About1 = Help1->addAction(QStringLiteral("About"));
}

// Timer2 gets its interval but is not started: Button1Click starts it, and Button2Click or
// reaching the month's end stops it. Timer1 may start before its handler is connected, since a
// timeout is delivered only once the event loop runs.
void TForm1::CreateTimers() {
  Timer1 = new QTimer(this);
  Timer1->setInterval(kTimer1IntervalMs);
  Timer2 = new QTimer(this);
  Timer2->setInterval(kTimer2IntervalMs);
  AbFlashTimer1 = new TAbFlashTimer(*AbMiniTrend1, this);
  Timer1->start();  // the picture cycle runs from creation on
}

void TForm1::ConnectHandlers() {
  connect(close1, &QAction::triggered, this, &TForm1::close1Click);
  connect(Message1, &QAction::triggered, this, &TForm1::Message1Click);
  connect(About1, &QAction::triggered, this, &TForm1::About1Click);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
  // Qt tells a reader that a button controls whatever its click is connected
  // to; connected to the window, each would claim to control all of it. The
  // clicks reach the handlers through an object no reader is told of.
  auto* clicks = new QObject(this);
  connect(BitBtn1, &QPushButton::clicked, clicks, [this] { BitBtn1Click(); });
  connect(Button1, &QPushButton::clicked, clicks, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, clicks, [this] { Button2Click(); });
}

}  // namespace quelin4
