// Decodes the PNG pictures with the Windows Imaging Component, which every Windows since Vista carries.
#include "pictures.h"

#include <wincodec.h>

#include <climits>

#include "resource_ids.h"

namespace {

// Releases a COM interface at the end of its scope.
template <typename T>
class Com {
 public:
  Com() = default;
  // A copy would release the same interface a second time.
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  ~Com() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  // The callee writes its new interface straight into the holder. A pointer already held would be
  // overwritten without a Release, so each holder is filled once.
  T** Out() { return &pointer_; }
  T* operator->() const { return pointer_; }
  T* Get() const { return pointer_; }

 private:
  T* pointer_ = nullptr;
};

// The resource's bytes stay mapped for the life of the module.
bool ResourceBytes(HINSTANCE module, int resource, const BYTE*& bytes, DWORD& size) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resource), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (found == nullptr) return false;
  HGLOBAL loaded = LoadResource(module, found);
  if (loaded == nullptr) return false;
  // LockResource takes no lock; it only gives the address, so there is nothing to unlock or free.
  bytes = static_cast<const BYTE*>(LockResource(loaded));
  size = SizeofResource(module, found);
  return bytes != nullptr && size != 0;
}

int ResourceOf(std::string_view picture) {
  if (picture == "step4") return HAKOBINGER_STEP4_PICTURE;
  if (picture == "step5") return HAKOBINGER_STEP5_PICTURE;
  return 0;
}

}  // namespace

// Builds a chain of stream, decoder, frame, scaler and converter. Each stage pulls from the one
// before it, and the scaled pixels are produced only when CopyPixels asks for them. The holders
// release every stage on each return path.
HBITMAP LoadPicture(HINSTANCE module, std::string_view picture, int width, int height, bool stretch, UINT dpi) {
  const int resource = ResourceOf(picture);
  if (resource == 0) return nullptr;
  const BYTE* bytes = nullptr;
  DWORD size = 0;
  if (!ResourceBytes(module, resource, bytes, size)) return nullptr;

  Com<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.Out()))))
    return nullptr;
  // The stream reads the resource bytes in place rather than copying them, so they must stay
  // mapped until CopyPixels is done.
  Com<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.Out())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes), size)))
    return nullptr;
  Com<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Out())))
    return nullptr;
  Com<IWICBitmapFrameDecode> frame;
  if (FAILED(decoder->GetFrame(0, frame.Out()))) return nullptr;
  // Without stretching, the width and height passed in are replaced: a picture 200 pixels wide at
  // 144 dpi becomes 200 * 144 / 96 = 300.
  if (!stretch) {
    UINT ownWidth = 0;
    UINT ownHeight = 0;
    if (FAILED(frame->GetSize(&ownWidth, &ownHeight))) return nullptr;
    width = MulDiv(static_cast<int>(ownWidth), static_cast<int>(dpi), 96);
    height = MulDiv(static_cast<int>(ownHeight), static_cast<int>(dpi), 96);
  }
  // Keeps width * 4 * height within an int, dividing so that the test itself cannot overflow: at
  // height 1000 the widest allowed is 536870. The sign tests come first, which also rules out
  // dividing by zero and MulDiv's -1 on failure.
  if (width <= 0 || height <= 0 || width > INT_MAX / 4 / height) return nullptr;
  Com<IWICBitmapScaler> scaler;
  if (FAILED(factory->CreateBitmapScaler(scaler.Out())) ||
      FAILED(scaler->Initialize(frame.Get(), static_cast<UINT>(width), static_cast<UINT>(height),
                                WICBitmapInterpolationModeFant)))
    return nullptr;
  Com<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(converter.Out())) ||
      FAILED(converter->Initialize(scaler.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)))
    return nullptr;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first, as WIC delivers it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (bitmap == nullptr) return nullptr;
  // Four bytes a pixel keep each row on the DWORD boundary a DIB needs, so no padding is added:
  // width 3 gives 12.
  const UINT stride = static_cast<UINT>(width) * 4;
  if (FAILED(converter->CopyPixels(nullptr, stride, stride * static_cast<UINT>(height), static_cast<BYTE*>(pixels)))) {
    // No holder covers the bitmap, so this failure path must delete it, which frees its pixels
    // too.
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}
