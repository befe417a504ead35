/*
 * Encodes mono float samples as Ogg Vorbis and puts the result on disk. Samples go through
 * libvorbis analysis to become packets, libogg gathers the packets into pages, and each page is
 * appended to one string that Write saves. The codec objects build on one another, so they are set
 * up in order and cleared in reverse.
 */
#include "OggFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "WavFile.h"

namespace soundsynth {
namespace {

constexpr int kSerial = 0x5354574C;
constexpr size_t kBlock = 1024;

// Copies at once, because the page points into the stream's own buffers, which later libogg calls
// reuse.
void Append(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

// The whole stream in memory: the files are small, and a file is then
// written in one go.
bool Encode(const std::vector<float>& samples, float quality, std::string& out) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kSampleRate, quality) != 0) {
    // Only info has been set up at this point, so nothing else needs clearing.
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "stowlark soundsynth");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kSerial);

  ogg_packet header, commentPacket, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  // The audio starts on a page of its own, as decoders expect.
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  size_t at = 0;
  bool ended = false;
  while (!ended) {
    // 2500 samples go in as 1024, 1024 and 452; the next pass gets 0 and ends the stream. Empty
    // input starts at 0.
    const size_t n = std::min(kBlock, samples.size() - at);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, int(n));
      for (size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
      vorbis_analysis_wrote(&dsp, int(n));
      at += n;
    }
    // Blocks overlap, so one submission may yield none or several.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          Append(out, page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    // Writes out whatever is still held back and ends the loop even if no end-of-stream page
    // appeared.
    if (n == 0 && !ended) {
      while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);
      ended = true;
    }
  }

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return true;
}

}  // namespace

bool OggFile::Write(const std::string& path, const std::vector<float>& samples, float quality) {
  std::string bytes;
  if (!Encode(samples, quality, bytes)) return false;
  // Beside the file, then renamed over it: a stopped build leaves no half file.
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // An earlier open or write error also shows here, before the rename can touch the existing
    // file.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace soundsynth
