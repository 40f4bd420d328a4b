// libjpeg reports errors by calling error_exit, which must not return: ours formats the
// message and leaves by longjmp to the setjmp of the caller. That frame must hold nothing
// with a destructor; what has to survive the jump lives in the caller's caller.
#pragma once
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace tessera {

struct TJpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // Set by the decoder's warning handler when the data ended early.
    bool truncated;
    // Set by the decoder's warning handler at the first sign of corrupt data.
    bool corrupt;
};

[[noreturn]] void JpegErrorExit(j_common_ptr info);

} // namespace tessera
