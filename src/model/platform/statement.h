#pragma once

#include <optional>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace velmora {

class Database;

// One prepared SQL statement of a database, finalized when it goes away. A statement that could
// not be prepared does nothing and keeps the database's error.
class Statement {
public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return m_stmt != nullptr; }
    const std::string& Error() const { return m_error; }

    // Parameters count from 1.
    Statement& Text(int parameter, std::string_view text);
    Statement& Number(int parameter, std::optional<double> value);  // NULL when empty
    Statement& Integer(int parameter, long long value);
    Statement& Null(int parameter);

    // The next row of a query: true while there is one. The end and an error both give false;
    // Error() tells them apart.
    bool Step();
    // Runs a statement that returns no rows and makes it ready for the next use.
    bool Run();
    // Ready for the next use: bindings cleared, the query rewound.
    void Reset();

    // Columns of the row Step gave, counting from 0.
    int ColumnCount() const;
    bool IsNull(int column) const;
    bool IsFloat(int column) const;
    double Double(int column) const;
    long long Int(int column) const;
    std::string_view TextView(int column) const;  // valid until the next Step
    std::string TextOr(int column, std::string_view null) const;

private:
    Database* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    std::string m_error;
};

}  // namespace velmora
