// Qt's standard buttons and dialogs speak the window's language.
#include "ui/standard_translation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// The translation is installed once, in initTestCase, and stays on the application, so the tests
// only build fresh widgets and read their captions.
class StandardTranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void standardButtonsReadChinese_data();
  void standardButtonsReadChinese();
  void folderChooserReadsChinese();
};

// Qt Test runs this slot before the tests and skips them if it fails, so a translation that did
// not load shows up here rather than as a row of wrong captions.
void StandardTranslationTest::initTestCase() {
  QVERIFY(tolvane::InstallStandardTranslation(*QCoreApplication::instance()));
}

// The button travels through the table as an int and is cast back to StandardButton in the test.
void StandardTranslationTest::standardButtonsReadChinese_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<QString>("caption");
  QTest::newRow("OK") << int(QMessageBox::Ok) << QStringLiteral("确定");
  QTest::newRow("Cancel") << int(QMessageBox::Cancel) << QStringLiteral("取消");
  QTest::newRow("Yes") << int(QMessageBox::Yes) << QStringLiteral("是");
  QTest::newRow("No") << int(QMessageBox::No) << QStringLiteral("否");
}

void StandardTranslationTest::standardButtonsReadChinese() {
  QFETCH(int, button);
  QFETCH(QString, caption);
  QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                  QMessageBox::StandardButton(button));
  // The caption may carry a mnemonic, "是(&Y)".
  QVERIFY2(box.button(QMessageBox::StandardButton(button))->text().startsWith(caption),
           qPrintable(box.button(QMessageBox::StandardButton(button))->text()));
}

void StandardTranslationTest::folderChooserReadsChinese() {
  // Qt's own dialog, as on a desktop without a native one.
  QFileDialog chooser;
  // A native dialog has no child widgets to search. With this option Qt builds the dialog from its
  // own, which findChild can reach.
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  chooser.setFileMode(QFileDialog::Directory);
  const auto* buttons = chooser.findChild<QDialogButtonBox*>();
  QVERIFY(buttons != nullptr);
  QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
  // One label holding the text is enough; |= keeps an earlier match while the loop goes on.
  bool lookInTranslated = false;
  for (const QLabel* label : chooser.findChildren<QLabel*>())
    lookInTranslated |= label->text().contains(QStringLiteral("查找范围"));
  QVERIFY(lookInTranslated);
}

QTEST_MAIN(StandardTranslationTest)
#include "standard_translation_test.moc"
