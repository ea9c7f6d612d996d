// The least a window like QUELIN4's costs: a main window of its client size
// with the same menus (File and Help, with their items) and one line of
// text, so that fonts and menus are set up, and nothing else of it.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "Quelin4Layout.h"

// Puts `client` into `window` at QUELIN4's client size, with a line of text
// and the menu bar.
inline void BuildMenuWindow(QMainWindow& window, QWidget& client) {
  client.setFixedSize(quelin4::layout::kClient);
  window.setCentralWidget(&client);
  new QLabel(QStringLiteral("year"), &client);
  window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("close"));
  QMenu* help = window.menuBar()->addMenu(QStringLiteral("Help"));
  help->addAction(QStringLiteral("Message"));
  help->addAction(QStringLiteral("About"));
}

// Shows the window until the benchmark ends the program.
inline int ShowWindow(QWidget& window) {
  window.show();
  return QApplication::exec();
}
