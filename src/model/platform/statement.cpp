/*
 * Wraps one sqlite3 prepared statement. The constructor prepares it against a Database, the
 * binders return *this so calls chain, Step walks rows, and Run executes the statement and then
 * resets it. A failed preparation leaves a null handle, so Step and Run return false, and the
 * reason is kept in Error().
 */
#include "platform/statement.h"

#include <sqlite3.h>

#include <utility>

#include "platform/tablestore.h"

namespace velmora {

Statement::Statement(Database& db, std::string_view sql) : m_db(&db)
{
    if (!db.m_db) {
        m_error = "ingen databas";
        return;
    }
    // Passing the view's size lets text without a terminating null be prepared. The tail pointer
    // is ignored, so only the first statement in the text is compiled.
    if (sqlite3_prepare_v2(db.m_db, sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
        // sqlite3_finalize accepts a null handle, so this runs on whatever prepare left.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        m_error = db.LastError();
    }
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

// The moved-from statement keeps a null handle, so its destructor and Step do nothing.
Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)), m_error(std::move(other.m_error))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_error = std::move(other.m_error);
    }
    return *this;
}

Statement& Statement::Text(int parameter, std::string_view text)
{
    // SQLITE_TRANSIENT makes sqlite copy the bytes, so the view may end as soon as this returns.
    sqlite3_bind_text(m_stmt, parameter, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Number(int parameter, std::optional<double> value)
{
    if (value) sqlite3_bind_double(m_stmt, parameter, *value);
    else sqlite3_bind_null(m_stmt, parameter);
    return *this;
}

Statement& Statement::Integer(int parameter, long long value)
{
    sqlite3_bind_int64(m_stmt, parameter, value);
    return *this;
}

Statement& Statement::Null(int parameter)
{
    sqlite3_bind_null(m_stmt, parameter);
    return *this;
}

bool Statement::Step()
{
    if (!m_stmt) return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    // SQLITE_DONE is the normal end and leaves Error() as it was. Any other code records the
    // database's message.
    if (rc != SQLITE_DONE) m_error = m_db->LastError();
    return false;
}

bool Statement::Run()
{
    if (!m_stmt) return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_DONE) m_error = m_db->LastError();
    // Reset runs even after a failure, so every Run starts rewound with no bindings. Each
    // parameter must be bound again before the next Run.
    Reset();
    return rc == SQLITE_DONE;
}

void Statement::Reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::ColumnCount() const { return sqlite3_column_count(m_stmt); }

bool Statement::IsNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

bool Statement::IsFloat(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_FLOAT; }

double Statement::Double(int column) const { return sqlite3_column_double(m_stmt, column); }

long long Statement::Int(int column) const { return sqlite3_column_int64(m_stmt, column); }

std::string_view Statement::TextView(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))};
}

std::string Statement::TextOr(int column, std::string_view null) const
{
    // TextView gives an empty view for both NULL and empty text, so IsNull decides when the
    // fallback is used.
    return std::string(IsNull(column) ? null : TextView(column));
}

}  // namespace velmora
