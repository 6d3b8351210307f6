/*
 * Pushes a megabyte through a pipe from a second thread and checks that it arrives whole, that
 * reading past the end fails without an error code, and that a bad descriptor does report one.
 */
#include "platform/io/descriptor_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

using platform::DescriptorIo;

namespace {

// More than a pipe holds at once, so both sides see short transfers.
TEST(DescriptorIoTest, WholeTransfersThroughShortOnesAndAnEarlyEndIsNoRead) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string sent(1 << 20, '\0');
    // Since 7 is odd, the pattern runs through all 256 byte values before repeating, so a chunk
    // dropped or shifted by most offsets shows in the comparison.
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i * 7);
    std::thread writer([&] {
        EXPECT_TRUE(DescriptorIo::WriteAll(fds[1], sent.data(), sent.size()));
        ::close(fds[1]);
    });
    std::string got(sent.size(), '\0');
    EXPECT_TRUE(DescriptorIo::ReadExactly(fds[0], got.data(), got.size()));
    writer.join();
    EXPECT_EQ(got, sent);
    char more = 0;
    // The writer has closed its end and been joined, so this read meets the end of the stream.
    EXPECT_FALSE(DescriptorIo::ReadExactly(fds[0], &more, 1));
    EXPECT_EQ(errno, 0) << "the end, not an error";
    ::close(fds[0]);

    EXPECT_FALSE(DescriptorIo::WriteAll(-1, "x", 1));
    EXPECT_EQ(errno, EBADF);
}

}  // namespace
