/*
 * Collects stream and logger output in one mutex-guarded string. The buffer has no put area, so
 * single characters arrive through overflow and longer runs through xsputn, both ending in append;
 * a mark is simply the string's length at that moment.
 */
#include "outputCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

#include "ofLog.h"

std::string OutputCapture::Buffer::text() const {
    std::lock_guard<std::mutex> lock(m_);
    return text_;
}

void OutputCapture::Buffer::append(const std::string& s) {
    std::lock_guard<std::mutex> lock(m_);
    text_ += s;
}

int OutputCapture::Buffer::overflow(int c) {
    if (c != traits_type::eof()) append(std::string(1, (char)c));
    return traits_type::not_eof(c);
}

std::streamsize OutputCapture::Buffer::xsputn(const char* s, std::streamsize n) {
    append(std::string(s, (std::size_t)n));
    return n;
}

OutputCapture::OutputCapture() {
    oldCout_ = std::cout.rdbuf(&buffer_);
    oldCerr_ = std::cerr.rdbuf(&buffer_);
    ofSetLogCapture([this](const std::string& line) { buffer_.append(line); });
}

OutputCapture::~OutputCapture() {
    // The logger callback and both streams refer to buffer_, so they are detached before it is
    // destroyed; captures that overlap must therefore end in reverse order.
    ofSetLogCapture(nullptr);
    std::cout.rdbuf(oldCout_);
    std::cerr.rdbuf(oldCerr_);
    if (::testing::Test::HasFailure()) {
        std::printf("---- what the program printed ----\n%s---- end ----\n", buffer_.text().c_str());
        std::fflush(stdout);
    }
}

std::string OutputCapture::text() const { return buffer_.text(); }
std::size_t OutputCapture::mark() const { return buffer_.text().size(); }
std::string OutputCapture::since(std::size_t mark) const {
    std::string t = buffer_.text();
    // substr would throw for a mark beyond the end.
    return mark < t.size() ? t.substr(mark) : std::string();
}
