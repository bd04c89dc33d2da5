/*
 * Decodes Theora video from an Ogg file in memory, one frame per call, into an RGBA picture. Bytes
 * flow from Feed to pages, from pages to packets and from packets to the decoder, each stage
 * pulling from the one before when it runs dry. The constructor reads the headers and checks the
 * sizes on which NextFrame's unchecked pixel access relies. The end of the data or a decoding
 * failure is final.
 */
#include "engine/video/theora_decoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cstring>

#include "base/error.h"

namespace Engine {
namespace {

// More header packets than a real stream has means damage.
constexpr int kMaxHeaderPackets = 16;
constexpr size_t kChunk = 4096;

std::uint8_t Clamp(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

struct TheoraDecoder::State {
  ByteView data;
  size_t fed = 0;
  ogg_sync_state sync;
  ogg_stream_state stream;
  bool haveStream = false;
  th_info info;
  th_comment comment;
  th_setup_info* setup = nullptr;
  th_dec_ctx* decoder = nullptr;
  // The first packet after the headers, found by the constructor and decoded by the first
  // NextFrame. The copy still points into the stream's memory, so it must be used before another
  // packet is read.
  ogg_packet pending;
  bool havePending = false;
  Bytes pixels;
  int frames = 0;
  bool ended = false;

  State() {
    ogg_sync_init(&sync);
    th_info_init(&info);
    th_comment_init(&comment);
  }
  ~State() {
    // The parts are set up at different times, so a constructor that throws halfway leaves some
    // unset; the checks free just what exists.
    if (decoder) th_decode_free(decoder);
    if (setup) th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
    if (haveStream) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
  }

  // Feeds more of the file to the page reader; false once it is all in.
  bool Feed() {
    if (fed >= data.size()) return false;
    // A file of 10000 bytes goes in as 4096, 4096 and 1808.
    const size_t count = std::min(kChunk, data.size() - fed);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(count));
    if (!buffer) return false;
    std::memcpy(buffer, data.data() + fed, count);
    ogg_sync_wrote(&sync, static_cast<long>(count));
    fed += count;
    return true;
  }

  // The next page of the video's stream, or of any stream while the video's is not yet known.
  bool NextPage(ogg_page& page) {
    for (;;) {
      const int result = ogg_sync_pageout(&sync, &page);
      if (result == 1) {
        if (!haveStream) return true;
        // Pages of other streams, such as sound, are dropped here.
        if (ogg_page_serialno(&page) == stream.serialno) return true;
        continue;
      }
      if (!Feed()) return false;
    }
  }

  bool NextPacket(ogg_packet& packet) {
    for (;;) {
      if (haveStream) {
        // Packets already in the stream come first; a new page is fetched once it has no complete
        // one left.
        const int result = ogg_stream_packetout(&stream, &packet);
        if (result == 1) return true;
        // A hole in the stream: skip to the next packet.
        if (result < 0) continue;
      }
      ogg_page page;
      if (!NextPage(page)) return false;
      if (!haveStream) {
        // A stream can be picked up only at its beginning page, where its first header lies.
        if (!ogg_page_bos(&page)) continue;
        ogg_stream_init(&stream, ogg_page_serialno(&page));
        haveStream = true;
      }
      ogg_stream_pagein(&stream, &page);
    }
  }
};

// State keeps the view and Feed reads from it during later NextFrame calls, so the bytes must
// outlive the decoder.
TheoraDecoder::TheoraDecoder(ByteView data) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.data = data;
  ogg_packet packet;
  int headers = 0;
  // Several streams may begin the file (sound, say); the video's is the first that takes a
  // Theora header.
  for (;;) {
    if (!s.NextPacket(packet)) throw FormatError("the video holds no complete Theora stream");
    // Positive means a header was taken, zero that the packet is already video data, negative that
    // it was refused.
    const int result = th_decode_headerin(&s.info, &s.comment, &s.setup, &packet);
    if (result > 0) {
      if (++headers > kMaxHeaderPackets) throw FormatError("the video's headers do not end");
      continue;
    }
    if (result == 0) {
      s.pending = packet;
      s.havePending = true;
      break;
    }
    if (headers == 0 && packet.b_o_s) {
      // Not a video stream: forget it and look at the next one.
      ogg_stream_clear(&s.stream);
      // Lets NextPage accept any stream again and keeps the destructor from clearing this one
      // twice.
      s.haveStream = false;
      continue;
    }
    throw FormatError("the video's Theora headers are damaged");
  }
  const long pixels = static_cast<long>(s.info.pic_width) * static_cast<long>(s.info.pic_height);
  // The picture is a window inside the coded frame. NextFrame adds pic_x and pic_y to its indices
  // without checking them, so the window has to fit.
  if (s.info.pic_width == 0 || s.info.pic_height == 0 || pixels > kMaxPixels ||
      static_cast<long>(s.info.frame_width) * s.info.frame_height > kMaxPixels ||
      s.info.pic_x + s.info.pic_width > s.info.frame_width ||
      s.info.pic_y + s.info.pic_height > s.info.frame_height) {
    throw FormatError("the video's picture size is out of range");
  }
  if (s.info.fps_numerator == 0 || s.info.fps_denominator == 0) {
    throw FormatError("the video has no frame rate");
  }
  s.decoder = th_decode_alloc(&s.info, s.setup);
  if (!s.decoder) throw FormatError("the video's Theora headers are damaged");
  // The picture is opaque black until the first frame is decoded.
  s.pixels.assign(static_cast<size_t>(pixels) * 4, 0);
  for (size_t i = 3; i < s.pixels.size(); i += 4) s.pixels[i] = 255;
}

TheoraDecoder::~TheoraDecoder() = default;

int TheoraDecoder::Width() const { return static_cast<int>(state_->info.pic_width); }

int TheoraDecoder::Height() const { return static_cast<int>(state_->info.pic_height); }

double TheoraDecoder::FramesPerSecond() const {
  return static_cast<double>(state_->info.fps_numerator) / state_->info.fps_denominator;
}

const Bytes& TheoraDecoder::Pixels() const { return state_->pixels; }

int TheoraDecoder::FramesDecoded() const { return state_->frames; }

bool TheoraDecoder::NextFrame() {
  State& s = *state_;
  if (s.ended) return false;
  ogg_packet packet;
  if (s.havePending) {
    packet = s.pending;
    s.havePending = false;
  } else if (!s.NextPacket(packet)) {
    s.ended = true;
    return false;
  }
  ogg_int64_t granule = 0;
  const int result = th_decode_packetin(s.decoder, &packet, &granule);
  // A repeated frame leaves the pixels as they are but still counts, which keeps FramesDecoded in
  // step with the frame rate.
  if (result == TH_DUPFRAME) {
    ++s.frames;
    return true;
  }
  if (result != 0) {
    s.ended = true;
    return false;
  }
  th_ycbcr_buffer planes;
  if (th_decode_ycbcr_out(s.decoder, planes) != 0) {
    s.ended = true;
    return false;
  }
  const int width = Width();
  const int height = Height();
  const int x0 = static_cast<int>(s.info.pic_x);
  const int y0 = static_cast<int>(s.info.pic_y);
  // Colour planes are full size in 4:4:4, half as wide in 4:2:2 and halved both ways in 4:2:0. The
  // shift applies to the frame's coordinates, offset included: column 5 in 4:2:0 reads colour
  // column 2.
  const int xShift = s.info.pixel_fmt == TH_PF_444 ? 0 : 1;
  const int yShift = s.info.pixel_fmt == TH_PF_420 ? 1 : 0;
  for (int y = 0; y < height; ++y) {
    const int row = y0 + y;
    const unsigned char* luma = planes[0].data + row * planes[0].stride;
    const unsigned char* blue = planes[1].data + (row >> yShift) * planes[1].stride;
    const unsigned char* red = planes[2].data + (row >> yShift) * planes[2].stride;
    std::uint8_t* out = s.pixels.data() + static_cast<size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x) {
      const int column = x0 + x;
      const int c = luma[column] - 16;
      const int d = blue[column >> xShift] - 128;
      const int e = red[column >> xShift] - 128;
      // Video-range YCbCr to RGB in 1/256 steps, where adding 128 rounds. With neutral colour,
      // luma 16 gives 0 and 235 gives 65390 >> 8 = 255; luma 255 would give 278, hence the clamp.
      out[0] = Clamp((298 * c + 409 * e + 128) >> 8);
      out[1] = Clamp((298 * c - 100 * d - 208 * e + 128) >> 8);
      out[2] = Clamp((298 * c + 516 * d + 128) >> 8);
      out[3] = 255;
      out += 4;
    }
  }
  ++s.frames;
  return true;
}

}  // namespace Engine
