#pragma once

#include "tests/support/app_fixture.h"

#include <QObject>

#include <memory>

// A suite of tests on the whole program, each on a run of its own: a fresh
// program on fakes before every test, gone after it. A suite says in Prepare
// how far the program is brought before each of its tests begins.
class AppSuite : public QObject {
    Q_OBJECT
protected:
    // Runs before each test, once app_ is the fresh program; a failed check
    // in it fails that test.
    virtual void Prepare() {}

    std::unique_ptr<AppFixture> app_;

private slots:
    void init();
    void cleanup();
};
