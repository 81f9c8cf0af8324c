// A long session of random clicks over all four windows, also inside the
// program's waits and message boxes. After every action the names, scores,
// letters and settings must be what the actions made them.
//
// ORDILUNA_SOAK_SEED repeats a session (the seed is printed at the start and
// in a failure), ORDILUNA_SOAK_ACTIONS makes it longer, and
// ORDILUNA_SOAK_TRACE=1 prints every action as it is done.
#include "tests/support/soak_user.h"
#include "tests/support/test_main.h"

namespace {

constexpr unsigned DefaultSeed = 20240611;
constexpr int DefaultActions = 5000;

template <typename Number>
Number FromEnvironment(const char* name, Number fallback)
{
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok && value > 0 ? Number(value) : fallback;
}

}  // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void randomSessionKeepsEveryNameAndScore()
    {
        const auto seed = FromEnvironment<unsigned>("ORDILUNA_SOAK_SEED", DefaultSeed);
        const int actions = FromEnvironment<int>("ORDILUNA_SOAK_ACTIONS", DefaultActions);
        qInfo("soak seed %u, %d actions", seed, actions);
        AppFixture app;
        SoakUser user(app, seed, qEnvironmentVariableIsSet("ORDILUNA_SOAK_TRACE"));
        const QString failure = user.Run(actions);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

ORDILUNA_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
