#pragma once

#include <memory>

#include "platform/net/uSocketFd.h"

struct AVAudioFifo;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct SwrContext;
struct SwsContext;

// Owners of FFmpeg's objects, each freeing its object with the function
// FFmpeg pairs with the allocator; nobody frees one by hand. The deleters
// are defined out of line, so that a header holding these owners needs
// none of FFmpeg's headers.

// A muxer's context (avformat_alloc_output_context2), or a demuxer's that
// was never opened: avformat_free_context, which leaves a custom pb alone.
struct TAvOutputFormatFree {
  void operator()(AVFormatContext* Context) const;
};
// A demuxer's context opened by avformat_open_input: avformat_close_input.
struct TAvInputFormatClose {
  void operator()(AVFormatContext* Context) const;
};
struct TAvCodecContextFree {
  void operator()(AVCodecContext* Context) const;
};
struct TAvFrameFree {
  void operator()(AVFrame* Frame) const;
};
struct TAvPacketFree {
  void operator()(AVPacket* Packet) const;
};
// A custom I/O context and the buffer it works in (which it may have
// replaced since it was made).
struct TAvIoContextFree {
  void operator()(AVIOContext* Context) const;
};
struct TAvAudioFifoFree {
  void operator()(AVAudioFifo* Fifo) const;
};
struct TSwsContextFree {
  void operator()(SwsContext* Context) const;
};
struct TSwrContextFree {
  void operator()(SwrContext* Context) const;
};
// Memory from av_malloc, until something that frees it itself takes it.
struct TAvMemoryFree {
  void operator()(void* Memory) const;
};

using TAvOutputFormatPtr = std::unique_ptr<AVFormatContext, TAvOutputFormatFree>;
using TAvInputFormatPtr = std::unique_ptr<AVFormatContext, TAvInputFormatClose>;
using TAvCodecContextPtr = std::unique_ptr<AVCodecContext, TAvCodecContextFree>;
using TAvFramePtr = std::unique_ptr<AVFrame, TAvFrameFree>;
using TAvPacketPtr = std::unique_ptr<AVPacket, TAvPacketFree>;
using TAvIoContextPtr = std::unique_ptr<AVIOContext, TAvIoContextFree>;
using TAvAudioFifoPtr = std::unique_ptr<AVAudioFifo, TAvAudioFifoFree>;
using TSwsContextPtr = std::unique_ptr<SwsContext, TSwsContextFree>;
using TSwrContextPtr = std::unique_ptr<SwrContext, TSwrContextFree>;
using TAvMemoryPtr = std::unique_ptr<unsigned char, TAvMemoryFree>;

// A file's descriptor, closed by its owner: the same owner as a socket's.
using TFileFd = TSocketFd;
