// Pictures for Image and PictureBox controls: loaded from a file through the platform's image
// readers (.jpg, .jpeg, .bmp, .gif and more), or empty. A picture from a file reads its header
// when loaded and decodes when drawn, at the size it is drawn; its natural size is its upright
// size (a photograph's EXIF orientation applied).
#pragma once

#include <memory>
#include <string>

namespace vb {

class Picture {
 public:
  Picture() = default;
  bool Empty() const { return !data_; }
  // Natural size in pixels; 0 when empty.
  int WidthPixels() const { return width_; }
  int HeightPixels() const { return height_; }
  // The file the picture came from, as a Windows path ("" when built in memory).
  const std::string& Source() const {
    static const std::string none;
    return source_ != nullptr ? *source_ : none;
  }

  // Defined by the image back end, on the desktop side; the controls keep a picture and ask
  // its size without loading the window system.
  struct Data;
  explicit Picture(std::shared_ptr<const Data> data);
  const std::shared_ptr<const Data>& Get() const { return data_; }

 private:
  std::shared_ptr<const Data> data_;
  int width_ = 0, height_ = 0;
  const std::string* source_ = nullptr;  // inside data_
};

// Loads a picture from a Windows path; an empty path gives the empty picture. A file that cannot
// be read, or whose content is no picture, gives an empty picture and sets `ok` to false.
Picture LoadPicture(const std::string& winPath, bool* ok = nullptr);

// Loads a picture built into the program (its own artwork), named as its resources hold it
// ("art/frmMain_background.png"); the empty picture when there is none of that name. An SVG of
// the same name beside it is kept as its lines (drawn from at other sizes by the view).
Picture LoadBuiltInPicture(const std::string& name);

// Loads a picture from bytes in memory (built-in artwork, tests).
Picture LoadPictureFromMemory(const void* bytes, std::size_t size);

// Starts decoding the picture file in the background for a box of `widthPixels` x
// `heightPixels`, so that the same unchanged file, loaded again and drawn at that size, draws
// without waiting for its decoder. The two latest calls are kept (the picture about to be drawn
// and the one after it), older ones dropped; a file that is no picture is ignored. Nothing about
// the picture that is loaded changes through this.
void PrefetchPicture(const std::string& winPath, int widthPixels, int heightPixels);
// Waits for a prefetch that still runs and drops it (its viewer closes; the program ends).
void FinishPrefetch();

}  // namespace vb
