#include "platform/mp3tag/mp3tag_ocx.h"

#include <algorithm>
#include <utility>

#include "platform/com/class_table.h"
#include "platform/com/dispatch_object.h"
#include "platform/files/files.h"
#include "platform/mp3tag/id3v1.h"
#include "platform/mp3tag/id3v2_fallback.h"

namespace win {

namespace {

HRESULT ReturnText(DispatchCall& call, const std::string& text) {
  if (call.result == nullptr) return S_OK;
  *call.result = MakeVariantText(text);
  return call.result->bstrVal == nullptr ? E_OUTOFMEMORY : S_OK;
}

class PanthersMp3TagOCX : public DispatchObject {
 public:
  PanthersMp3TagOCX() {
    members_.push_back({"FileName",
                        DISPID_MP3_FILEPATH,
                        0,
                        {},
                        {},
                        [this](DispatchCall& call, const VARIANT& value) {
                          std::string path;
                          if (!VariantToText(value, path)) return call.Mismatch(0);
                          Load(path);
                          return S_OK;
                        }});
    members_.push_back({"HasTag",
                        DISPID_MP3_HASTAG,
                        0,
                        {},
                        [this](DispatchCall& call) {
                          if (call.result != nullptr) *call.result = MakeVariantBool(tag_.present);
                          return S_OK;
                        },
                        {}});
    AddText("Artist", DISPID_MP3_ARTIST, &Id3v1Tag::artist);
    AddText("Album", DISPID_MP3_ALBUM, &Id3v1Tag::album);
    members_.push_back({"Track",
                        DISPID_MP3_TRACK,
                        0,
                        {},
                        [this](DispatchCall& call) {
                          if (call.result != nullptr) *call.result = MakeVariantUI1(tag_.track);
                          return S_OK;
                        },
                        {}});
    AddText("Title", DISPID_MP3_TITLE, &Id3v1Tag::title);
    members_.push_back({"ID3v2Fallback",
                        DISPID_MP3_ID3V2FALLBACK,
                        0,
                        {},
                        [this](DispatchCall& call) {
                          if (call.result != nullptr) *call.result = MakeVariantBool(fallback_);
                          return S_OK;
                        },
                        [this](DispatchCall& call, const VARIANT& value) {
                          VARIANT flag;
                          if (FAILED(VariantChangeType(&flag, &value, 0, VT_BOOL))) {
                            return call.Mismatch(0);
                          }
                          fallback_ = flag.boolVal != 0;
                          return S_OK;
                        }});
  }

 private:
  void AddText(const char* name, DISPID id, std::string Id3v1Tag::*field) {
    members_.push_back({name,
                        id,
                        0,
                        {},
                        [this, field](DispatchCall& call) { return ReturnText(call, tag_.*field); },
                        {}});
  }

  // A file that cannot be read has no tag: every field is then empty. An ID3v1 tag, when there
  // is one, is used even with the fallback on.
  void Load(const std::string& path) {
    tag_ = Id3v1Tag();
    const ReadOnlyFile file(path);
    const uint64_t size = file.Size();
    if (!file.IsOpen() ||
        !file.ReadAt(size - std::min<uint64_t>(size, kId3v1Size), kId3v1Size, tail_)) {
      return;
    }
    tag_ = ParseId3v1(tail_);
    if (tag_.present || !fallback_) return;
    Id3v2Fields v2 =
        ReadId3v2Fallback({size, [&file](uint64_t offset, std::size_t count, std::string& bytes) {
                             return file.ReadAt(offset, count, bytes);
                           }});
    tag_.present = v2.present;
    tag_.title = std::move(v2.title);
    tag_.artist = std::move(v2.artist);
    tag_.album = std::move(v2.album);
    tag_.track = v2.track;
  }

  Id3v1Tag tag_;
  bool fallback_ = false;
  std::string tail_;  // the last bytes of the file read last, kept for the next one's read
};

HRESULT CreatePanthersMp3TagOCX(REFIID riid, void** object) {
  auto* control = new PanthersMp3TagOCX();
  const HRESULT hr = control->QueryInterface(riid, object);
  control->Release();
  return hr;
}

}  // namespace

void RegisterPanthersMp3TagOCX() {
  RegisterBuiltInClass(kMp3TagProgId, CLSID_PanthersMp3TagOCX, &CreatePanthersMp3TagOCX);
}

}  // namespace win
