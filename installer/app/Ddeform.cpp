#include "Ddeform.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <array>
#include <filesystem>
#include <fstream>
#include <span>
#include <system_error>

#include "CopyOneFile.h"
#include "FloppyFiles.h"
#include "GaugeBar.h"
#include "HandlerGuard.h"
#include "InstallErrors.h"
#include "InstallIni.h"
#include "InstallPaths.h"
#include "Placement.h"
#include "ProgManCommands.h"
#include "RunInputGate.h"
#include "SzddExpand.h"
#include "SzddFormat.h"

using platform::Place;

namespace {

namespace fs = std::filesystem;

constexpr int kClientWidth = 414;
constexpr int kClientHeight = 259;
constexpr int kFormFontPixels = 11;
constexpr int kLabel2FontPixels = 16;
constexpr int kPanelFontPixels = 12;
constexpr int kGaugeFull = 100;
constexpr std::chrono::milliseconds kAcknowledgementLimit{5000};

const QColor kTeal(0, 128, 128);
const QColor kAqua(0, 255, 255);
// The status line's face: its red text reads on black (5.25:1) and on no
// lighter ground.
const QColor kPanelFace(Qt::black);
// Window systems replace an empty window name by the program's name; a blank
// shows as an empty title bar.
const QString kBlankNativeCaption = QStringLiteral(" ");
const QString kDesignCaption = QStringLiteral("PROGRAM INSTALLER");
const QString kSettingsFileName = QStringLiteral("INSTALL.INI");
const QString kGroupFailedText = QStringLiteral("Group create has failed !!");
const QString kIconFailedText = QStringLiteral("Icon create has failed !!");

QString Q(const std::string& utf8) {
  return QString::fromStdString(utf8);
}
std::string S(const QString& text) {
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
               const QString& programPath, QWidget* parent)
    : QMainWindow(parent), boxes_(boxes), conversation_(conversation), programPath_(programPath) {
  setObjectName("Form1");
  CreateControls();
  OpenConversationAtLoad();
  platform::RunHandler(boxes_, kApplicationTitle, [this] { FormCreate(); });
}

void TForm1::CreateControls() {
  setWindowTitle(kDesignCaption);
  setWindowIcon(style()->standardIcon(QStyle::SP_DriveFDIcon));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);

  auto* client = new QWidget(this);
  client->setObjectName("ClientArea");
  client->setFixedSize(kClientWidth, kClientHeight);
  client->setAutoFillBackground(true);
  QPalette palette = client->palette();
  palette.setColor(QPalette::Window, kTeal);
  palette.setColor(QPalette::WindowText, Qt::black);
  client->setPalette(palette);
  client->setFont(PixelFont(QString(), kFormFontPixels));
  setCentralWidget(client);

  Label2 = Place(
      new QLabel(QStringLiteral("Enter groupname and directory name to install to or use default."),
                 client),
      28, 41, 295, 44);
  Label2->setWordWrap(true);
  Label2->setFont(PixelFont(QStringLiteral("Arial"), kLabel2FontPixels));
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1 = Place(new QLabel(QStringLiteral("Directory name"), client), 13, 98, 100, 15);
  Label1->setWordWrap(true);
  DirName = Place(new QLineEdit(client), 125, 95, 192, 20);
  Label3 = Place(new QLabel(QStringLiteral(" Windows Group"), client), 8, 124, 113, 21);
  Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  GroupTitle = Place(new QLineEdit(client), 125, 120, 193, 21);

  Panel1 = Place(new QLabel(client), 8, 152, 361, 29);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setAlignment(Qt::AlignCenter);
  Panel1->setFont(PixelFont(QString(), kPanelFontPixels));
  Panel1->setAutoFillBackground(true);
  QPalette panelPalette = Panel1->palette();
  panelPalette.setColor(QPalette::WindowText, Qt::red);
  panelPalette.setColor(QPalette::Window, kPanelFace);
  Panel1->setPalette(panelPalette);

  Gauge1 = Place(new installer::GaugeBar(Qt::black, kAqua, client), 8, 182, 361, 21);
  Gauge1->setRange(0, kGaugeFull);
  Gauge1->setValue(0);

  CreateButton = Place(new QPushButton(QStringLiteral("INSTALL"), client), 16, 224, 89, 25);
  CreateButton->setDefault(true);
  Button2 = Place(new QPushButton(QStringLiteral("QUIT"), client), 273, 224, 85, 25);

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
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  DirName->setFocus();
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
  state_.SourceDir = installer::DirectoryWithSlash(S(program.absoluteFilePath()));
  state_.OwnProgramName = S(program.fileName());
  const installer::SourceFigures figures = installer::MeasureSource(state_.SourceDir);
  state_.SourceDiskSize = figures.size;
  state_.SourceDiskFree = figures.free;

  const fs::path settingsPath = fs::path(state_.SourceDir) / S(kSettingsFileName);
  std::error_code error;
  if (!fs::is_regular_file(settingsPath, error)) {
    ShowPlain(QStringLiteral("Installation was impossible , INSTALL.INI is not on floppy !!"));
    endProgramRequested_ = true;
    return;
  }
  const installer::InstallIniSettings settings =
      installer::ParseInstallIni(installer::ReadSettingsFileBytes(settingsPath).value_or(""));

  setWindowTitle(Q(settings.InstallTitle));
  DirName->setText(Q(settings.Dir));
  GroupTitle->setText(Q(settings.GroupTitle));
  state_.GroupFile = settings.GroupFile;
  state_.ProgramItems = settings.ProgramItems;
  state_.WinItems = settings.WinItems;
  state_.WinDirFiles = settings.WinDirFiles;
  state_.SysDirFiles = settings.SysDirFiles;

  state_.FloppyCount = 1;
  if (settings.NumberOfFloppys) {
    if (!settings.NumberOfFloppys->count) {
      throw installer::InstallError("'" + settings.NumberOfFloppys->text +
                                    "' is not a valid integer value");
    }
    state_.FloppyCount = *settings.NumberOfFloppys->count;
  }
  Gauge1->hide();
  state_.Canceled = false;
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

void TForm1::SetCursor(Cursor cursor) {
  const bool busy = cursor == Cursor::HourGlass;
  if (busy == cursorBusy_) return;
  if (busy) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
  cursorBusy_ = busy;
}

void TForm1::SetStayOnTop(bool onTop) {
  Qt::WindowFlags flags = windowFlags();
  if (flags.testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  // Told to the live window: setWindowFlags would destroy and re-create it,
  // unmapped and unpainted, in the middle of the run.
  overrideWindowFlags(flags);
  if (QWindow* native = windowHandle()) native->setFlags(flags);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  ShowEmptyCaption();
}

void TForm1::ShowEmptyCaption() {
  if (windowTitle().isEmpty() && windowHandle()) windowHandle()->setTitle(kBlankNativeCaption);
}

bool TForm1::GaugeTakes(int value) {
  return value >= 0 && value <= kGaugeFull;
}

void TForm1::SetGaugeProgress(int value) {
  // The gauge keeps its value when offered one outside its range.
  if (GaugeTakes(value)) Gauge1->setValue(value);
}

void TForm1::ShowPlain(const QString& text) {
  boxes_.Plain(Q(state_.OwnProgramName), text);
}

void TForm1::CreateButtonClick() {
  if (running_) return;  // a run never starts inside another
  const QScopedValueRollback<bool> running(running_, true);
  const installer::RunInputGate inputGate(*this);
  platform::RunHandler(boxes_, kApplicationTitle, [this] {
    try {
      if (CopyFloppies()) CreateProgramGroup();
    } catch (...) {
      SetCursor(Cursor::Arrow);
      throw;
    }
    SetCursor(Cursor::Arrow);
  });
}

bool TForm1::TargetDirectoryAcceptable(const std::string& targetDir) {
  if (targetDir.empty()) {
    ShowPlain(QStringLiteral("Enter the name of the directory to install to !!"));
    return false;
  }
  std::vector<std::string> destinations = {targetDir};
  if (!state_.WinDirFiles.empty()) destinations.push_back(state_.WinDir);
  if (!state_.SysDirFiles.empty()) destinations.push_back(state_.SysDir);
  for (const std::string& destination : destinations) {
    if (installer::SamePlace(installer::ExpandHome(destination), state_.SourceDir)) {
      ShowPlain(Q("Cannot install into " + destination +
                  " : it is the floppy itself, choose another directory !!"));
      return false;
    }
  }
  return true;
}

bool TForm1::CopyFloppies() {
  SetCursor(Cursor::HourGlass);
  const std::string targetDir = installer::ExpandHome(S(DirName->text()));
  if (!TargetDirectoryAcceptable(targetDir)) {
    SetCursor(Cursor::Arrow);
    return false;
  }
  std::error_code error;
  if (!fs::is_directory(targetDir, error)) {
    fs::create_directories(targetDir, error);
    if (error || !fs::is_directory(targetDir)) {
      ShowPlain(QStringLiteral("Create Directory has failed !!"));
      SetCursor(Cursor::Arrow);
      return false;
    }
  }
  SetStayOnTop(false);
  state_.CurrentFloppy = 1;
  do {
    Gauge1->show();
    Gauge1->setValue(0);
    SetCursor(Cursor::HourGlass);
    painter_.PaintNow();  // the window as the pass starts, and no answered box left on it
    CopyFloppyPass(targetDir);
    if (state_.CurrentFloppy != state_.FloppyCount) {
      SetCursor(Cursor::Arrow);
      Gauge1->setValue(kGaugeFull);
      if (!boxes_.FloppyQuestion(QStringLiteral("Insert floppy %1 into drive please...")
                                     .arg(state_.CurrentFloppy + 1))) {
        state_.CurrentFloppy = state_.FloppyCount;
        state_.Canceled = true;
      }
    }
    ++state_.CurrentFloppy;
  } while (state_.CurrentFloppy <= state_.FloppyCount);
  SetStayOnTop(true);

  if (state_.Canceled) {
    SetCursor(Cursor::Arrow);
    Gauge1->hide();
    Panel1->setText(QStringLiteral("Installation canceled !!"));
    CreateButton->hide();
    Button2->setFocus();
    return false;
  }
  return true;
}

void TForm1::CopyFloppyPass(const std::string& targetDir) {
  for (const installer::FoundFile& file : installer::SearchFloppy(state_.SourceDir)) {
    if (installer::IsInstallerFile(file.name, state_.OwnProgramName)) {
      state_.SourceDiskFree += file.size;
      continue;
    }
    const std::string targetName = ExpandedTargetName(file.name);
    const std::string destination = installer::ExpandHome(
        installer::DestinationDirectory(file.name, state_.WinDirFiles, state_.SysDirFiles,
                                        state_.WinDir, state_.SysDir, targetDir));
    if (destination != targetDir) {
      // The Windows and System directories of this system may not exist yet.
      std::error_code ignored;
      fs::create_directories(destination, ignored);
    }
    CopyOneFile(state_.SourceDir + file.name, installer::JoinPath(destination, targetName),
                file.permissions);
  }
}

std::int64_t TForm1::ExpectedWrittenBytes(const std::string& sourcePath) {
  std::ifstream in(sourcePath, std::ios::binary);
  std::array<std::uint8_t, lz::kSzddHeaderBytes> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  const lz::HeaderInfo info =
      lz::ParseHeader(std::span(header.data(), static_cast<std::size_t>(in.gcount())));
  switch (info.kind) {
    case lz::FileKind::Compressed:
      return info.expandedBytes;
    case lz::FileKind::Plain: {
      std::error_code error;
      const std::uintmax_t size = fs::file_size(sourcePath, error);
      return error ? 0 : static_cast<std::int64_t>(size);
    }
    case lz::FileKind::Corrupt:
      break;
  }
  return 0;
}

std::string TForm1::ExpandedTargetName(const std::string& floppyName) const {
  return lz::ExpandedNameOfFile(state_.SourceDir + floppyName).value_or(floppyName);
}

void TForm1::CopyOneFile(const std::string& sourcePath, const std::string& targetPath,
                         mode_t permissions) {
  const int before = Gauge1->value();
  const std::int64_t used = state_.UsedBytes();
  // The bar moves inside a file only when the whole file's share will be
  // taken, so it never runs back when the file is done.
  const bool showShare =
      GaugeTakes(before + installer::ProgressIncrement(ExpectedWrittenBytes(sourcePath), used));
  std::int64_t written = 0;
  try {
    written =
        installer::CopyOneFile(sourcePath, targetPath, permissions, [&](std::int64_t writtenSoFar) {
          // The gauge repaints itself whenever its figure changes: only when due.
          if (!painter_.Due()) return;
          if (showShare)
            SetGaugeProgress(before + installer::ProgressIncrement(writtenSoFar, used));
          painter_.PaintNow();
        });
  } catch (...) {
    Gauge1->setValue(before);  // a failed file adds nothing
    throw;
  }
  SetGaugeProgress(before + installer::ProgressIncrement(written, used));
  Panel1->setText(Q(sourcePath) + QStringLiteral(" copied on Hard Drive"));
  painter_.PaintNow();
}

bool TForm1::Execute(const std::string& command) {
  return conversation_.ExecuteMacro(Q(command), false);
}

void TForm1::CreateProgramGroup() {
  conversation_.OpenLink();
  if (!Execute(installer::GroupCommand(S(GroupTitle->text()), state_.GroupFile))) {
    boxes_.Information(kGroupFailedText);
    SetCursor(Cursor::Arrow);
    return;
  }
  std::size_t handedOver = 1;
  if (!DirName->text().endsWith(u'/')) DirName->setText(DirName->text() + u'/');
  // Desktop entries need an absolute command line.
  const std::string commandDir = installer::AbsoluteDirectory(S(DirName->text()));

  state_.ItemsCreated = true;
  auto sendItems = [&](const auto& items, auto buildCommand) {
    for (const auto& item : items) {
      if (!Execute(buildCommand(item))) {
        boxes_.Information(kIconFailedText);
        SetCursor(Cursor::Arrow);
        state_.ItemsCreated = false;
        return;
      }
      ++handedOver;
    }
  };
  sendItems(state_.ProgramItems, [&](const installer::TProgramItem& item) {
    return installer::ProgramItemCommand(commandDir, item);
  });
  sendItems(state_.WinItems, installer::WindowsItemCommand);

  // Success is reported only when ProgMan carried out every command.
  const std::vector<progman_link::Acknowledgement> answers =
      conversation_.CollectAcknowledgements(kAcknowledgementLimit);
  if (!state_.ItemsCreated) return;
  for (std::size_t i = 0; i < handedOver; ++i) {
    if (i >= answers.size() || !answers[i].ok) {
      boxes_.Information(i == 0 ? kGroupFailedText : kIconFailedText);
      SetCursor(Cursor::Arrow);
      return;
    }
  }
  SetCursor(Cursor::Arrow);
  Gauge1->setValue(kGaugeFull);
  Panel1->setText(QStringLiteral("Installation successfully terminated !!"));
  conversation_.CloseLink();
  CreateButton->hide();
  Button2->setFocus();
}
