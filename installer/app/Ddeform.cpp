#include "Ddeform.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "AltChords.h"
#include "BusyCursor.h"
#include "ConversationForRun.h"
#include "ErrorBox.h"
#include "FixedSizeWindow.h"
#include "FormRunWindow.h"
#include "GaugeBar.h"
#include "HandlerGuard.h"
#include "InstallIni.h"
#include "InstallLayout.h"
#include "InstallPaths.h"
#include "LineEditReader.h"
#include "Placement.h"
#include "ReaderAnnouncer.h"
#include "ReaderTree.h"
#include "RunInputGate.h"
#include "StatusLine.h"

namespace install {

using platform::Place;

namespace {

namespace fs = std::filesystem;

// The status line's face: its red text reads on black (5.25:1) and on no
// lighter ground.
const QColor kPanelFace(Qt::black);
// Window systems replace an empty window name by the program's name; a blank
// shows as an empty title bar.
const QString kBlankNativeCaption = QStringLiteral(" ");
const QString kDesignCaption = QStringLiteral("PROGRAM INSTALLER");
const QString kSettingsFileName = QStringLiteral("INSTALL.INI");

QString FromUtf8(const std::string& utf8) {
  return QString::fromStdString(utf8);
}
std::string ToUtf8(const QString& text) {
  return text.toStdString();
}

QFont PixelFont(const QString& family, int pixels) {
  QFont font(family);
  if (family.isEmpty()) font = QApplication::font();
  font.setPixelSize(pixels);
  font.setBold(true);
  return font;
}

}  // namespace

TForm1::TForm1(platform::MessageBoxes& boxes, progman_link::Conversation& conversation,
               const QString& programPath, installer::PendingCopy* companions, QWidget* parent)
    : QMainWindow(parent),
      boxes_(boxes),
      conversation_(conversation),
      programPath_(programPath),
      companions_(companions) {
  setObjectName("Form1");
  CreateControls();
  OpenConversationOnceCopied();
  platform::RunHandler(boxes_, kApplicationTitle, [this] { FormCreate(); });
}

void TForm1::CreateControls() {
  setWindowTitle(kDesignCaption);
  setWindowIcon(style()->standardIcon(QStyle::SP_DriveFDIcon));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);

  platform::InstallLineEditReader();  // before the fields
  auto* client = new QWidget(this);
  platform::TellOnlyWhatIsSeen(*client);  // no hidden gauge, no hidden INSTALL
  client->setObjectName("ClientArea");
  client->setFixedSize(layout::kClient);
  client->setAutoFillBackground(true);
  QPalette palette = client->palette();
  palette.setColor(QPalette::Window, layout::kClientColor);
  palette.setColor(QPalette::WindowText, Qt::black);
  client->setPalette(palette);
  client->setFont(PixelFont(QString(), layout::kFormFontPixels));
  setCentralWidget(client);

  Label2 = Place(
      new QLabel(QStringLiteral("Enter groupname and directory name to install to or use default."),
                 client),
      layout::Label2);
  Label2->setWordWrap(true);
  Label2->setFont(PixelFont(QStringLiteral("Arial"), layout::kLabel2FontPixels));
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1 = Place(new QLabel(QStringLiteral("Directory name"), client), layout::Label1);
  Label1->setWordWrap(true);
  DirName = Place(new QLineEdit(client), layout::DirName);
  Label3 = Place(new QLabel(QStringLiteral(" Windows Group"), client), layout::Label3);
  Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  GroupTitle = Place(new QLineEdit(client), layout::GroupTitle);

  Panel1 = Place(new StatusLine(client), layout::Panel1);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setAlignment(Qt::AlignCenter);
  Panel1->setFont(PixelFont(QString(), layout::kPanel1FontPixels));
  Panel1->setAutoFillBackground(true);
  QPalette panelPalette = Panel1->palette();
  panelPalette.setColor(QPalette::WindowText, Qt::red);
  panelPalette.setColor(QPalette::Window, kPanelFace);
  Panel1->setPalette(panelPalette);

  Gauge1 = Place(new GaugeBar(Qt::black, layout::kGaugeBarColor, client), layout::Gauge1);
  Gauge1->setRange(0, installer::kGaugeFull);
  Gauge1->setValue(0);
  Gauge1->setAccessibleName(QStringLiteral("progress"));  // a reader hears its percentage

  CreateButton = Place(new QPushButton(QStringLiteral("INSTALL"), client), layout::CreateButton);
  CreateButton->setDefault(true);
  Button2 = Place(new QPushButton(QStringLiteral("QUIT"), client), layout::Button2);

  // Each caption names its field for a screen reader.
  Label1->setBuddy(DirName);
  Label3->setBuddy(GroupTitle);
  GroupTitle->setAccessibleName(Label3->text().trimmed());  // not the caption's leading blank

  const std::pair<QWidget*, const char*> names[] = {
      {Label1, "Label1"},         {Label2, "Label2"},
      {Label3, "Label3"},         {DirName, "DirName"},
      {GroupTitle, "GroupTitle"}, {Panel1, "Panel1"},
      {Gauge1, "Gauge1"},         {CreateButton, "CreateButton"},
      {Button2, "Button2"}};
  for (const auto& [widget, name] : names) widget->setObjectName(QString::fromLatin1(name));

  // Tab order: DirName, INSTALL, QUIT, GroupTitle.
  setTabOrder(DirName, CreateButton);
  setTabOrder(CreateButton, Button2);
  setTabOrder(Button2, GroupTitle);

  File1 = menuBar()->addMenu(QStringLiteral("File"));
  Close1 = File1->addAction(QStringLiteral("Close"));
  Help1 = menuBar()->addMenu(QStringLiteral("Help"));
  Message1 = Help1->addAction(QStringLiteral("Message"));

  connect(CreateButton, &QPushButton::clicked, this, &TForm1::CreateButtonClick);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Close1, &QAction::triggered, this, &TForm1::Close1Click);
  connect(Message1, &QAction::triggered, this, &TForm1::Message1Click);

  // Fixed single border: the window is exactly the client area and the menu.
  platform::KeepFixedSize(*this);
  new platform::AltChords(*this, *menuBar());
  announcer_ = new platform::ReaderAnnouncer(*this);
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  DirName->setFocus();
}

void TForm1::OpenConversationOnceCopied() {
  if (!companions_ || companions_->Ended()) {
    CompanionsCopied();
    return;
  }
  if (companions_->EndDescriptor() < 0) return;  // INSTALL waits for the copy
  companionsEnded_ = new QSocketNotifier(companions_->EndDescriptor(), QSocketNotifier::Read, this);
  connect(companionsEnded_, &QSocketNotifier::activated, this, &TForm1::CompanionsCopied);
}

void TForm1::CompanionsCopied() {
  if (conversationOpened_) return;
  conversationOpened_ = true;
  if (companionsEnded_) companionsEnded_->setEnabled(false);
  if (companions_) {
    // Without its copy the link still finds ProgMan on the floppy, as a run
    // from the floppy itself does.
    if (const auto copied = companions_->Wait({}); !copied) {
      std::fprintf(stderr,
                   "install: ProgMan runs from the floppy, which keeps its medium busy (%s)\n",
                   copied.error().message.c_str());
    } else {
      installer::TellStep(steps_, "ProgMan's copy in place");
    }
  }
  OpenConversationAtLoad();
}

void TForm1::OpenConversationAtLoad() {
  conversation_.OpenAtLoad();
}

void TForm1::FormCreate() {
  state_.WinDirFiles.clear();
  state_.SysDirFiles.clear();
  state_.WinDir = installer::WindowsDirectory();
  state_.SysDir = installer::SystemDirectory();
  const QFileInfo program(programPath_);
  state_.SourceDir = installer::DirectoryWithSlash(ToUtf8(program.absoluteFilePath()));
  state_.OwnProgramName = ToUtf8(program.fileName());
  state_.RecordsDir = installer::RecordsDirectory();
  const installer::SourceFigures figures = installer::MeasureSource(state_.SourceDir);
  state_.SourceDiskSize = figures.size;
  state_.SourceDiskFree = figures.free;

  // As a FAT floppy finds it, in any letter case; the exact name first.
  const fs::path settingsPath =
      fs::path(state_.SourceDir) /
      installer::NameOnFloppy(state_.SourceDir, ToUtf8(kSettingsFileName));
  std::error_code error;
  if (!fs::is_regular_file(settingsPath, error)) {
    ShowPlain(QStringLiteral("Installation was impossible , INSTALL.INI is not on floppy !!"));
    endProgramRequested_ = true;
    return;
  }
  const installer::InstallIniSettings settings =
      installer::ParseInstallIni(installer::ReadSettingsFileBytes(settingsPath).value_or(""));

  setWindowTitle(FromUtf8(settings.InstallTitle));
  DirName->setText(FromUtf8(settings.Dir));
  GroupTitle->setText(FromUtf8(settings.GroupTitle));
  state_.GroupFile = settings.GroupFile;
  state_.ProgramItems = settings.ProgramItems;
  state_.WinItems = settings.WinItems;
  state_.WinDirFiles = settings.WinDirFiles;
  state_.SysDirFiles = settings.SysDirFiles;

  state_.FloppyCount = 1;
  if (settings.NumberOfFloppys) {
    // The conversion's error ends FormCreate here: the gauge stays shown.
    if (!platform::SucceededOrShown(boxes_, kApplicationTitle, settings.NumberOfFloppys->count)) {
      return;
    }
    state_.FloppyCount = *settings.NumberOfFloppys->count;
  }
  Gauge1->hide();
  state_.Canceled = false;
}

void TForm1::TellReader(const QString& news) {
  announcer_->Announce(news);
}

void TForm1::Button2Click() {
  close();
}

void TForm1::Close1Click() {
  close();
}

void TForm1::Message1Click() {
  boxes_.System(
      QStringLiteral("info"),
      QStringLiteral(
          "This installer will automatically install the files to the correct locations."));
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // INSTALL is the default button (Enter) and QUIT the cancel button (Esc); a
  // focused push button takes Enter itself.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    QPushButton* target = focused ? focused : CreateButton;
    if (target->isVisible() && target->isEnabled()) target->click();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    Button2->click();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  ShowEmptyCaption();
  if (!std::exchange(shown_, true)) installer::TellStep(steps_, "window shown");
  // ProgMan's copy reads the floppy only once the window is up.
  if (companions_ && !conversationOpened_) {
    QTimer::singleShot(0, this, [this] { companions_->Begin(); });
  }
}

void TForm1::ShowEmptyCaption() {
  if (windowTitle().isEmpty() && windowHandle()) windowHandle()->setTitle(kBlankNativeCaption);
}

void TForm1::ShowPlain(const QString& text) {
  boxes_.Plain(FromUtf8(state_.OwnProgramName), text);
}

void TForm1::CreateButtonClick() {
  if (running_) return;  // a run never starts inside another
  const QScopedValueRollback<bool> running(running_, true);
  const RunInputGate inputGate(*this);
  if (!conversationOpened_) {
    // ProgMan is still coming off the floppy: the run needs it, so INSTALL waits.
    if (companionsEnded_) companionsEnded_->setEnabled(false);
    const BusyCursor busy;
    (void)companions_->Wait([this] { painter_.PaintNow(); });
    CompanionsCopied();
  }
  platform::RunHandler(boxes_, kApplicationTitle, [this] {
    const quelin::Status<> ran = [this] {
      FormRunWindow window(*this, painter_, boxes_, FromUtf8(state_.OwnProgramName));
      ConversationForRun conversation(conversation_);
      return installer::InstallRun(state_, window, conversation, steps_).Run();
    }();
    // After the run's window has gone: the error box waits with the arrow.
    platform::SucceededOrShown(boxes_, kApplicationTitle, ran);
  });
}

}  // namespace install
