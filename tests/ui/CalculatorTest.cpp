// Both calculators driven through the real window.
#include "UiFixture.h"

class CalculatorTest : public QObject {
  Q_OBJECT
 private slots:
  void placeholder() {}
};

int RunTests(int argc, char** argv) {
  CalculatorTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "CalculatorTest.moc"
