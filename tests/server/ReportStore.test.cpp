#include "server/ReportStore.h"
#include "server/FormBody.h"

#include "TestServer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using lumo::FormBody;
using lumo::ReportStore;

TEST(ReportStoreTest, ValuesAreStoredAsDataNeverAsSql) {
    lumo_test::ScratchDir dir;
    ReportStore store(dir.file("reports.db"));
    auto body = FormBody::parse("country=x'); DROP TABLE reports; --&app_code=\"quoted\"");
    ASSERT_TRUE(body);
    EXPECT_TRUE(store.add("rate_us", *body));
    EXPECT_TRUE(store.add("it's", *body));
    auto counts = store.countsByKind();
    EXPECT_EQ(counts["rate_us"], 1);
    EXPECT_EQ(counts["it's"], 1);
}

TEST(ReportStoreTest, UnopenableDatabaseThrows) {
    lumo_test::ScratchDir dir;
    EXPECT_THROW(ReportStore(dir.file("missing/folder/reports.db")), std::runtime_error);
    EXPECT_THROW(ReportStore(dir.path()), std::runtime_error);
}

}  // namespace
