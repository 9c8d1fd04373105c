#pragma once
#include <memory>
#include <mutex>
#include <streambuf>
#include <string>

// While one lives, what the program prints (standard output and standard
// error through the C++ streams, and every logger line, from any thread)
// goes into it instead of the terminal, in the order printed. When it ends
// in a failed test it shows what it caught, so the suite is quiet unless a
// test fails.
class OutputCapture {
public:
    OutputCapture();
    ~OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    std::string text() const;
    // A position in the text, and what was printed since one.
    std::size_t mark() const;
    std::string since(std::size_t mark) const;

private:
    class Buffer : public std::streambuf {
    public:
        std::string text() const;
        void append(const std::string& s);

    protected:
        int overflow(int c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;

    private:
        mutable std::mutex m_;
        std::string text_;
    };
    Buffer buffer_;
    std::streambuf* oldCout_ = nullptr;
    std::streambuf* oldCerr_ = nullptr;
};
