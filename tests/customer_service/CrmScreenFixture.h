#pragma once
// The customer-service screens in tests: the shared screen fixture with the CRM
// program's title and a GST rate.

#include "framework/Globals.h"
#include "tests/support/ScreenFixture.h"

namespace crmtest {

using testsupport::flushEvents;
using testsupport::OtherScreen;
using testsupport::Response;

inline testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

class CrmScreenTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warranty Services Management");
        g_dGSTPercent = 7;
    }
};

} // namespace crmtest
