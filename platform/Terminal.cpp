/*
 * Thin wrappers over isatty, the window-size ioctl and write.
 */
#include "Terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

bool IsTerminal(int Fd)
{
    return isatty(Fd) == 1;
}

int TerminalColumns(int Fd)
{
    winsize Size{};
    if (ioctl(Fd, TIOCGWINSZ, &Size) != 0)
        return 0;
    return Size.ws_col;
}

bool WriteAll(int Fd, const char *Bytes, int Size)
{
    // A write may take only part of the bytes: pointer and remaining size move on by that part,
    // and the loop sends the rest.
    while (Size > 0) {
        const ssize_t Written = write(Fd, Bytes, size_t(Size));
        if (Written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        Bytes += Written;
        Size -= int(Written);
    }
    return true;
}
