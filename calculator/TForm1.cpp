// The window as it stands at start: every component in its creation order
// (later ones lie over earlier ones), with its place, size, texts and settings.
#include "TForm1.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "FramePlacement.h"
#include "PictureControl.h"
#include "Pictures.h"
#include "Placement.h"
#include "TAbFlashTimer.h"
#include "TAbMiniTrend.h"

// The resources' initialisation must be named outside any namespace.
static void InitPictureResources() {
  Q_INIT_RESOURCE(pictures);
}

namespace quelin4 {

using platform::Place;

namespace {

constexpr int kFontPixels = 14;
constexpr int kCaptionFontPixels = 23;
const QColor kAqua{0, 255, 255};
const QColor kSilver{192, 192, 192};
const QColor kGlyphGround{128, 128, 0};  // olive, as the glyph's bottom-left pixel
constexpr QSize kGlyphImage{16, 16};
constexpr int kWindowLeft = -1;
constexpr int kWindowTop = 8;
constexpr int kTimer1IntervalMs = 1000;
constexpr int kTimer2IntervalMs = 5000;
constexpr int kTimeScale = 10;

// The window's font: the desktop's sans serif at the designed pixel height.
QFont WindowFont() {
  QFont font = QApplication::font();
  font.setPixelSize(kFontPixels);
  return font;
}

// fontconfig maps Arial to its metric twin, Liberation Sans.
QFont ChartCaptionFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(kCaptionFontPixels);
  font.setUnderline(true);
  return font;
}

QLabel* MakeLabel(QWidget* client, int left, int top, int width, int height, const QString& text) {
  auto* label = Place(new QLabel(text, client), left, top, width, height);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QLabel* MakeResultLabel(QWidget* client, int left, int top, int width, int height) {
  QLabel* label = MakeLabel(client, left, top, width, height, QString());
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, kAqua);
  label->setPalette(palette);
  label->setAutoFillBackground(true);
  return label;
}

enum class BevelStyle { Raised, Lowered };

QFrame* MakeBevel(QWidget* client, int left, int top, int width, int height, BevelStyle style) {
  auto* bevel = Place(new QFrame(client), left, top, width, height);
  bevel->setFrameStyle(QFrame::Panel |
                       (style == BevelStyle::Raised ? QFrame::Raised : QFrame::Sunken));
  bevel->setLineWidth(1);
  bevel->setAttribute(Qt::WA_TransparentForMouseEvents);  // a frame, never a target
  return bevel;
}

PictureControl* MakePhaseSlot(QWidget* client, const QString& picture, int height) {
  constexpr int kSlotLeft = 162, kSlotTop = 54, kSlotWidth = 136;
  auto* slot = Place(new PictureControl(picture, PictureControl::Fit::Stretch, client), kSlotLeft,
                     kSlotTop, kSlotWidth, height);
  slot->setVisible(false);
  return slot;
}

QLineEdit* MakeEdit(QWidget* client, int left, int top, int width, int height) {
  return Place(new QLineEdit(client), left, top, width, height);
}

// The glyph holds the normal and the disabled image side by side; its ground
// colour is drawn transparent.
QIcon GlyphIcon() {
  const QPixmap glyph = pictures::LoadBitmap(pictures::kGlyph);
  if (glyph.isNull()) return {};
  const QColor ground = glyph.toImage().pixelColor(0, glyph.height() - 1);
  const auto imageAt = [&](int index) {
    QPixmap image = glyph.copy(QRect(QPoint(index * kGlyphImage.width(), 0), kGlyphImage));
    image.setMask(image.createMaskFromColor(ground.isValid() ? ground : kGlyphGround));
    return image;
  };
  QIcon icon(imageAt(0));
  if (glyph.width() >= 2 * kGlyphImage.width()) icon.addPixmap(imageAt(1), QIcon::Disabled);
  return icon;
}

void ConfigureTrend(TAbMiniTrend& trend) {
  trend.SetCaption(QStringLiteral("age/phase"));
  trend.SetCaptionFont(ChartCaptionFont());
  trend.SetBevelInner({.lowered = true, .spacing = 0, .color = kSilver});
  trend.SetBevelOuter({.lowered = true, .spacing = 10, .color = kSilver});
  trend.SetSignalSettingsCh1({.Name1 = QStringLiteral("age"),
                              .Name2 = QStringLiteral("days"),
                              .ValueUnit = QStringLiteral("days"),
                              .ValueFormat = QStringLiteral("##0"),
                              .ValueFrom = 0,
                              .ValueTo = 28});
  trend.SetSignalSettingsCh2({.Name1 = QStringLiteral("phase"),
                              .Name2 = QStringLiteral("(illum.)"),
                              .ValueUnit = QStringLiteral("%"),
                              .ValueFormat = QStringLiteral("##0"),
                              .ValueFrom = 0,
                              .ValueTo = 100});
  trend.SetTimeScale(kTimeScale);
  trend.SetOptions(TAbMiniTrend::opBevelInner | TAbMiniTrend::opBevelOuter |
                   TAbMiniTrend::opCaption | TAbMiniTrend::opScaleCh1 | TAbMiniTrend::opScaleCh2 |
                   TAbMiniTrend::opSignDescCh1 | TAbMiniTrend::opSignDescCh2 |
                   TAbMiniTrend::opGrid | TAbMiniTrend::opTimeLine);
  trend.SetValueCh1(0);
  trend.SetValueCh2(0);
}

}  // namespace

TForm1::TForm1(platform::MessageBoxes& boxes, QWidget* parent)
    : QMainWindow(parent), boxes_(boxes) {
  InitPictureResources();
  setWindowTitle(QStringLiteral("quelin"));
  setWindowIcon(QIcon(pictures::LoadBitmap(pictures::kGlobe)));

  auto* client = new QWidget(this);
  client->setFont(WindowFont());
  client->setFixedSize(kClientWidth, kClientHeight);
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

  layout()->setSizeConstraint(QLayout::SetFixedSize);  // no resizing by the border
  new FramePlacement(*this, {kWindowLeft, kWindowTop});
}

void TForm1::CreateControls(QWidget* client) {
  Label1 = MakeResultLabel(client, 145, 218, 62, 16);
  Label2 = MakeResultLabel(client, 142, 259, 65, 16);
  Label3 = MakeResultLabel(client, 142, 291, 65, 16);
  Label4 = MakeResultLabel(client, 142, 330, 65, 16);
  Label5 = MakeLabel(client, 6, 34, 49, 24, QStringLiteral("year"));
  Label6 = MakeLabel(client, 6, 74, 65, 24, QStringLiteral("month"));
  Label7 = MakeLabel(client, 6, 114, 65, 24, QStringLiteral("day"));
  Label8 = MakeLabel(client, 6, 160, 65, 17, QStringLiteral("time"));
  Label9 = MakeLabel(client, 72, 214, 49, 17, QStringLiteral("age"));
  Label10 = MakeLabel(client, 72, 253, 57, 25, QStringLiteral("phase"));
  Label11 = MakeLabel(client, 72, 291, 49, 17, QStringLiteral("ra"));
  Label12 = MakeLabel(client, 72, 323, 41, 25, QStringLiteral("dec"));
  Image1 = MakePhaseSlot(client, pictures::kNew, 137);
  Image2 = Place(new PictureControl(pictures::kEmblem, PictureControl::Fit::NaturalSize, client),
                 13, 306, 39, 32);
  Bevel1 = MakeBevel(client, 6, 299, 52, 46, BevelStyle::Raised);
  Bevel2 = MakeBevel(client, 64, 29, 89, 164, BevelStyle::Raised);
  Bevel3 = MakeBevel(client, 142, 213, 72, 26, BevelStyle::Lowered);
  Bevel4 = MakeBevel(client, 142, 258, 72, 20, BevelStyle::Lowered);
  Bevel5 = MakeBevel(client, 142, 290, 72, 20, BevelStyle::Lowered);
  Bevel6 = MakeBevel(client, 142, 328, 72, 20, BevelStyle::Lowered);
  Image3 = MakePhaseSlot(client, pictures::kWaningCrescent, 136);
  Bevel7 = MakeBevel(client, 126, 211, 152, 143, BevelStyle::Lowered);
  Image4 = MakePhaseSlot(client, pictures::kFirstQuarter, 137);
  Image5 = MakePhaseSlot(client, pictures::kFull, 137);
  Image6 = MakePhaseSlot(client, pictures::kWaningGibbous, 137);
  Image7 = MakePhaseSlot(client, pictures::kLastQuarter, 137);
  Image8 = MakePhaseSlot(client, pictures::kWaxingGibbous, 137);
  Image9 = MakePhaseSlot(client, pictures::kWaxingCrescent, 137);
  phaseSlots_ = {Image1, Image9, Image4, Image8, Image5, Image6, Image7, Image3};
  AbMiniTrend1 = Place(new TAbMiniTrend(client), 306, 12, 311, 240);
  ConfigureTrend(*AbMiniTrend1);
  Edit1 = MakeEdit(client, 78, 38, 67, 24);
  Edit2 = MakeEdit(client, 77, 75, 68, 23);
  Edit3 = MakeEdit(client, 77, 112, 68, 23);
  Edit4 = MakeEdit(client, 80, 155, 65, 23);
  BitBtn1 = Place(new QPushButton(client), 232, 238, 26, 81);
  BitBtn1->setIcon(GlyphIcon());
  BitBtn1->setIconSize(kGlyphImage);
  BitBtn1->setToolTip(QStringLiteral("Press to calculate"));
  Button1 = Place(new QPushButton(QStringLiteral("enable auto time"), client), 285, 307, 154, 27);
  Button2 = Place(new QPushButton(QStringLiteral("disable auto time"), client), 454, 307, 136, 27);
  // Enter presses the focused button, as Space does; outside a dialog Qt
  // leaves Enter to a button only when it is marked so.
  for (QPushButton* button : {BitBtn1, Button1, Button2}) button->setAutoDefault(true);
}

void TForm1::CreateMenu() {
  MainMenu1 = menuBar();
  mymenu = MainMenu1->addMenu(QStringLiteral("File"));
  close1 = mymenu->addAction(QStringLiteral("close"));
  Help1 = MainMenu1->addMenu(QStringLiteral("Help"));
  Message1 = Help1->addAction(QStringLiteral("Message"));
  About1 = Help1->addAction(QStringLiteral("About"));
}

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
  connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

}  // namespace quelin4
