/*
 * Out-of-line deleters for the FFmpeg owner types, so that only this file needs FFmpeg's headers;
 * each calls the matching FFmpeg free function.
 */
#include "platform/av/uAvHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

void TAvOutputFormatFree::operator()(AVFormatContext* Context) const {
  avformat_free_context(Context);
}

void TAvInputFormatClose::operator()(AVFormatContext* Context) const {
  // The free functions that take a pointer's address null only this local copy, not the owner's
  // pointer.
  avformat_close_input(&Context);
}

void TAvCodecContextFree::operator()(AVCodecContext* Context) const {
  avcodec_free_context(&Context);
}

void TAvFrameFree::operator()(AVFrame* Frame) const {
  av_frame_free(&Frame);
}

void TAvPacketFree::operator()(AVPacket* Packet) const {
  av_packet_free(&Packet);
}

void TAvIoContextFree::operator()(AVIOContext* Context) const {
  // The buffer is freed first, because freeing the context does not free its buffer and the buffer
  // is reached through the context.
  av_freep(&Context->buffer);
  avio_context_free(&Context);
}

void TAvAudioFifoFree::operator()(AVAudioFifo* Fifo) const {
  av_audio_fifo_free(Fifo);
}

void TSwsContextFree::operator()(SwsContext* Context) const {
  sws_freeContext(Context);
}

void TSwrContextFree::operator()(SwrContext* Context) const {
  swr_free(&Context);
}

void TAvMemoryFree::operator()(void* Memory) const {
  av_free(Memory);
}
