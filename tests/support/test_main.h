#pragma once

#include "platform/process_end.h"

#include <QApplication>
#include <QTest>

// QTEST_MAIN, ending the way the program ends: once the test object and the
// application are gone, through platform::EndProcess. What a test process
// meets at its end (the leak check of a sanitizer build) is then what the
// program meets, and the libraries' exit-time teardown, which the program
// never runs, cannot fail a run whose tests have all passed.
#define ORDILUNA_TEST_MAIN(TestObject)                                                                                 \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        int exitCode = 0;                                                                                              \
        {                                                                                                              \
            QApplication app(argc, argv);                                                                              \
            app.setAttribute(Qt::AA_Use96Dpi, true);                                                                   \
            TestObject tc;                                                                                             \
            QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
            exitCode = QTest::qExec(&tc, argc, argv);                                                                  \
        }                                                                                                              \
        platform::EndProcess(exitCode);                                                                                \
    }
