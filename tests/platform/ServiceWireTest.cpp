// Dates and times cross the site service's wire as ISO text a peer can read, and come
// back as the value and type the in-process server handed over.

#include "platform/ServiceWire.h"

#include "torveka_service.pb.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>

namespace {

std::string wireText(const torveka::service::Value& value)
{
    using V = torveka::service::Value;
    switch (value.kind_case()) {
    case V::kDate:
        return value.date();
    case V::kDateTime:
        return value.date_time();
    case V::kTime:
        return value.time();
    default:
        return "(kind " + std::to_string(int(value.kind_case())) + ")";
    }
}

TEST(ServiceWireTest, DatesAndTimesGoAsIsoTextAndComeBackAsTheyWere)
{
    const struct {
        QVariant value;
        std::string wire;
    } cases[] = {
        {QDate(2026, 12, 16), "2026-12-16"},
        {QDate(1, 1, 1), "0001-01-01"},
        {QDate(9999, 12, 31), "9999-12-31"},
        {QDate(2024, 2, 29), "2024-02-29"},
        {QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6, 7)), "2026-02-03T04:05:06.007"},
        {QDateTime(QDate(2026, 2, 3), QTime(23, 59, 59, 999)), "2026-02-03T23:59:59.999"},
        {QDateTime(QDate(987, 7, 1), QTime(0, 0)), "0987-07-01T00:00:00.000"},
        // A time of another zone keeps its zone.
        {QDateTime(QDate(2026, 2, 3), QTime(10, 0), Qt::UTC), "2026-02-03T10:00:00.000Z"},
        {QTime(13, 14, 15, 16), "13:14:15.016"},
    };
    for (const auto& c : cases) {
        torveka::service::Value wire;
        platform::toWire(c.value, &wire);
        EXPECT_EQ(wireText(wire), c.wire) << c.value.toString().toStdString();
        const QVariant back = platform::fromWire(wire);
        EXPECT_EQ(back.typeId(), c.value.typeId()) << c.wire;
        EXPECT_EQ(back, c.value) << c.wire;
    }
}

} // namespace
