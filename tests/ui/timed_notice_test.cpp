// TimedNotice's second, read on a clock the test controls: the box is
// emptied only once the clock says more than 1,000 ms have passed, however
// early the timer fires.
#include "ui/timed_notice.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <deque>

class TimedNoticeTest : public QObject {
  Q_OBJECT

 private slots:
  void waitsAgainWhenTheTimerFiresEarly_data();
  void waitsAgainWhenTheTimerFiresEarly();
};

void TimedNoticeTest::waitsAgainWhenTheTimerFiresEarly_data() {
  QTest::addColumn<QList<qint64>>("ticks");  // what the clock says at each reading
  QTest::newRow("on time") << QList<qint64>{5000, 6001};
  QTest::newRow("early once") << QList<qint64>{5000, 5400, 6001};
  QTest::newRow("exactly 1000 is not more") << QList<qint64>{5000, 6000, 6001};
  QTest::newRow("early twice") << QList<qint64>{0, 990, 999, 1001};
}

void TimedNoticeTest::waitsAgainWhenTheTimerFiresEarly() {
  QFETCH(QList<qint64>, ticks);
  QLineEdit statusBox;
  std::deque<qint64> clock(ticks.begin(), ticks.end());
  QStringList shownAtEachReading;
  tolvane::TimedNotice notice(&statusBox, nullptr, [&] {
    shownAtEachReading << statusBox.text();
    const qint64 now = clock.empty() ? ticks.last() : clock.front();
    if (!clock.empty()) clock.pop_front();
    return now;
  });
  notice.Show(QStringLiteral("notice"));
  QCOMPARE(statusBox.text(), QStringLiteral("notice"));
  QTRY_COMPARE_WITH_TIMEOUT(notice.Waiting(), 0, 60000);
  QVERIFY(clock.empty());  // every reading was needed, none more
  QCOMPARE(shownAtEachReading, QStringList(ticks.size(), QStringLiteral("notice")));
  QVERIFY(statusBox.text().isEmpty());
}

QTEST_MAIN(TimedNoticeTest)
#include "timed_notice_test.moc"
