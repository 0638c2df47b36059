/*
 * Checks the Statement wrapper over a Database on a temporary SQLite file. It covers chained
 * binding, running, stepping through rows with NULL told apart, and how a statement behaves after
 * failing to prepare or hitting a constraint.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/statement.h"
#include "platform/tablestore.h"

namespace velmora {
namespace {

class StatementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.Open(dir / "t.sqlite", true));
        ASSERT_TRUE(db.Exec("CREATE TABLE t (k TEXT, v REAL)"));
    }
    testing::TempDir dir;
    Database db;
};

TEST_F(StatementTest, BindsRunsAndReadsRowsWithNullApart)
{
    Statement insert(db, "INSERT INTO t (k, v) VALUES (?1, ?2)");
    ASSERT_TRUE(insert.Prepared());
    EXPECT_TRUE(insert.Text(1, "a").Number(2, 1.5).Run());
    EXPECT_TRUE(insert.Text(1, "b").Number(2, std::nullopt).Run());  // bindings do not carry over
    EXPECT_TRUE(insert.Null(1).Integer(2, 7).Run());

    Statement select(db, "SELECT k, v FROM t ORDER BY rowid");
    std::vector<std::string> rows;
    while (select.Step()) {
        // TextOr gives the fallback for a NULL text column, and IsNull separates a NULL number
        // from 0.
        rows.push_back(select.TextOr(0, "<null>") + "|" + (select.IsNull(1) ? "<null>" : std::to_string(select.Double(1))));
    }
    EXPECT_TRUE(select.Error().empty());
    EXPECT_EQ(rows, (std::vector<std::string>{"a|1.500000", "b|<null>", "<null>|7.000000"}));
    EXPECT_EQ(select.ColumnCount(), 2);
}

TEST_F(StatementTest, AFaultyStatementDoesNothingAndTellsWhy)
{
    Statement bad(db, "SELECT nope FROM missing");
    EXPECT_FALSE(bad.Prepared());
    EXPECT_NE(bad.Error().find("missing"), std::string::npos);
    // Binding and running an unprepared statement just return false, and Step returns false as it
    // would for no rows.
    EXPECT_FALSE(bad.Text(1, "x").Run());
    EXPECT_FALSE(bad.Step());

    // A constraint failure reports at Run, and the statement stays usable.
    ASSERT_TRUE(db.Exec("CREATE UNIQUE INDEX tk ON t (k)"));
    Statement insert(db, "INSERT INTO t (k) VALUES (?1)");
    EXPECT_TRUE(insert.Text(1, "same").Run());
    EXPECT_FALSE(insert.Text(1, "same").Run());
    EXPECT_NE(insert.Error().find("UNIQUE"), std::string::npos);
    EXPECT_TRUE(insert.Text(1, "other").Run());

    // After the move, the source holds no prepared statement and the moved-to object keeps
    // working.
    Statement moved = std::move(insert);
    EXPECT_FALSE(insert.Prepared());
    EXPECT_TRUE(moved.Text(1, "third").Run());
}

}  // namespace
}  // namespace velmora
