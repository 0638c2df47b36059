#pragma once

#include <ostream>
#include <streambuf>

namespace velmora {

// Forwards to another stream and writes control characters as "\x1b" (C0 and DEL) or "\u009b" (the
// C1 range in UTF-8), so that a food code or a day name from a file cannot send escape sequences to
// the terminal. Line feeds, tabs and carriage returns (the progress line) pass.
class EscapingStreamBuf : public std::streambuf {
public:
    explicit EscapingStreamBuf(std::ostream& target) : m_target(target) {}
    ~EscapingStreamBuf() override { FlushPending(); }

protected:
    int_type overflow(int_type ch) override
    {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        Put(static_cast<unsigned char>(traits_type::to_char_type(ch)));
        return ch;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        for (std::streamsize i = 0; i < count; ++i)
            Put(static_cast<unsigned char>(text[i]));
        return count;
    }
    int sync() override
    {
        m_target.flush();
        return 0;
    }

private:
    void Put(unsigned char b)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        if (m_pendingC2) {
            m_pendingC2 = false;
            if (b >= 0x80 && b <= 0x9F) {
                const char code[] = {'\\', 'u', '0', '0', kHex[b >> 4], kHex[b & 0xF]};
                m_target.write(code, sizeof code);
                return;
            }
            m_target.put(static_cast<char>(0xC2));
        }
        if (b == 0xC2) {
            m_pendingC2 = true;
        } else if ((b < 0x20 && b != '\n' && b != '\t' && b != '\r') || b == 0x7F) {
            const char code[] = {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
            m_target.write(code, sizeof code);
        } else {
            m_target.put(static_cast<char>(b));
        }
    }
    void FlushPending()
    {
        if (m_pendingC2) m_target.put(static_cast<char>(0xC2));
        m_pendingC2 = false;
    }

    std::ostream& m_target;
    bool m_pendingC2 = false;
};

} // namespace velmora
