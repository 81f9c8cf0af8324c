#include "tests/support/app_suite.h"

// QtTest calls init before and cleanup after each test, so every test gets a fresh fixture.
void AppSuite::init()
{
    app_ = std::make_unique<AppFixture>();
    Prepare();
}

void AppSuite::cleanup()
{
    app_.reset();
}
