#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

#include "platform/qt/qt_text.h"
#include "platform/system.h"
#include "support/fake_desktop.h"
#include "ui/main_window.h"

namespace tolvane::testing {

// A real window over a real temporary directory; only the modal answers,
// the viewer and the browser are doubles.
class WindowFixture {
 public:
  // The real file system as it reaches the window: as it is, or wrapped
  // (a slow medium).
  using FileSystemWrap = std::function<std::unique_ptr<FileSystem>(std::unique_ptr<FileSystem>)>;

  explicit WindowFixture(const FileSystemWrap& wrap = {})
      : fileSystem(Wrapped(MakeFileSystem(FromQString(recordDir.path())), wrap)),
        http(MakeHttpClient(Text())),
        window({*fileSystem, desktop, *http, Text()}) {
    window.RunCreatedEvent();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }

  static std::unique_ptr<FileSystem> Wrapped(std::unique_ptr<FileSystem> real,
                                             const FileSystemWrap& wrap) {
    return wrap ? wrap(std::move(real)) : std::move(real);
  }

  QString Path(const QString& name) const { return files.filePath(name); }

  // A path in the fixture's folder as the system writes it, the way the
  // chooser, a drop and the command line hand it over; the folder itself
  // for "".
  QString NativePath(const QString& name = {}) const {
    return QDir::toNativeSeparators(name.isEmpty() ? files.path() : Path(name));
  }
  // What DirectoryBox shows once that folder is chosen.
  QString Shown(const QString& name = {}) const { return NativePath(name) + QDir::separator(); }

  void MakeFile(const QString& name, const QByteArray& content = {}) {
    QFile file(Path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  void MakeFolder(const QString& name) { QVERIFY(QDir(files.path()).mkpath(name)); }

  template <typename Widget>
  Widget* Find(const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) qFatal("no control %s", name);
    return widget;
  }
  QAbstractButton* Button(const char* name) { return Find<QAbstractButton>(name); }
  QLineEdit* Box(const char* name) { return Find<QLineEdit>(name); }
  QTableView* List() { return Find<QTableView>("RenameList"); }

  // Clicks a control and waits for the listing, batch or undo it started.
  void Click(const char* name) {
    QTest::mouseClick(Button(name), Qt::LeftButton);
    Settle();
  }
  // Waits until no listing, batch or undo runs; the bound only ends a stuck
  // test, it decides nothing.
  void Settle() { QTRY_VERIFY_WITH_TIMEOUT(!window.Busy(), 60000); }
  // Ctrl+Z in the list, and the undo it starts.
  void Undo() {
    QTest::keyClick(List(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
  }

  // Replaces a box's text by typing, as a user would.
  void Type(const char* name, const QString& text) {
    QLineEdit* box = Box(name);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }

  void ChooseDirectory() {
    desktop.folderToChoose = FromQString(NativePath());
    Click("BrowseButton");
  }

  QString Cell(int row, int column) {
    return List()->model()->index(row, column).data().toString();
  }
  QStringList Column(int column) {
    QStringList cells;
    for (int r = 0; r < List()->model()->rowCount(); ++r) cells << Cell(r, column);
    return cells;
  }
  QStringList FilesOnDisk() {
    return QDir(files.path())
        .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  }

  QTemporaryDir files;
  QTemporaryDir recordDir;
  std::unique_ptr<FileSystem> fileSystem;
  FakeDesktop desktop;
  std::unique_ptr<HttpClient> http;
  MainWindow window;
};

}  // namespace tolvane::testing
