// The one window of QUELIN4: the four calendar fields, the four result labels,
// the calculate button, the phase pictures, the auto-time buttons with their
// trend chart, the menu and the timers.
#pragma once

#include <QMainWindow>
#include <QString>

#include "LunarPosition.h"
#include "MessageBoxes.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;
class PictureControl;
class TAbFlashTimer;
class TAbMiniTrend;

inline constexpr int kClientWidth = 622;
inline constexpr int kClientHeight = 366;

class TForm1 final : public QMainWindow {
 public:
  // Every box the window shows goes through `boxes`, which must outlive it.
  explicit TForm1(platform::MessageBoxes& boxes, QWidget* parent = nullptr);

  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label12 = nullptr;
  PictureControl* Image1 = nullptr;
  PictureControl* Image2 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* mymenu = nullptr;
  QAction* close1 = nullptr;
  QMenu* Help1 = nullptr;
  QAction* Message1 = nullptr;
  QAction* About1 = nullptr;
  QFrame* Bevel1 = nullptr;
  QFrame* Bevel2 = nullptr;
  QFrame* Bevel3 = nullptr;
  QFrame* Bevel4 = nullptr;
  QFrame* Bevel5 = nullptr;
  QFrame* Bevel6 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  PictureControl* Image3 = nullptr;
  QFrame* Bevel7 = nullptr;
  PictureControl* Image4 = nullptr;
  PictureControl* Image5 = nullptr;
  PictureControl* Image6 = nullptr;
  PictureControl* Image7 = nullptr;
  QTimer* Timer1 = nullptr;
  PictureControl* Image8 = nullptr;
  PictureControl* Image9 = nullptr;
  TAbMiniTrend* AbMiniTrend1 = nullptr;
  QTimer* Timer2 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  TAbFlashTimer* AbFlashTimer1 = nullptr;

  void close1Click();
  void Message1Click();
  void About1Click();
  void BitBtn1Click();
  void Timer1Timer();
  void Timer2Timer();
  void Button1Click();
  void Button2Click();

 private:
  void CreateControls(QWidget* client);
  void CreateMenu();
  void CreateTimers();
  void ConnectHandlers();

  // The four fields in order, each through ReadCalendarField.
  ephemeris::TCalendarInput ReadCalendarFields() const;
  void ShowResult(const ephemeris::TLunarResult& result);
  template <typename Body>
  void RunHandler(Body&& body);

  platform::MessageBoxes& boxes_;
  bool tickRunning_ = false;  // a Timer2 tick has not returned yet
};

// The texts of the two Help boxes.
inline const QString kUsageText = QStringLiteral(
    "enter full year, month(1-12),day(1-31),time(1-24),get age in days,phase in % illumination");
inline const QString kAboutText =
    QStringLiteral("Quelin - program to calculate age and phase \u00A9 2026 the quelin developers");
