/*
 * Loads a picture from the program's raw-data resources and decodes it with the Windows Imaging
 * Component into a top-down 32-bit DIB section. Any failure, from a missing resource to a failed
 * pixel copy, returns early and leaves bitmap_ null and size_ zero. On success the bitmap belongs
 * to the Picture and is deleted with it.
 */
#include "Picture.h"

#include <wincodec.h>

#include "Com.h"

namespace limaris::win32 {

Picture::Picture(HINSTANCE instance, const wchar_t* name) {
    HRSRC found = FindResourceW(instance, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found != nullptr ? LoadResource(instance, found) : nullptr;
    auto* bytes = static_cast<BYTE*>(loaded != nullptr ? LockResource(loaded) : nullptr);
    if (bytes == nullptr) return;
    const DWORD length = SizeofResource(instance, found);

    Held<IWICImagingFactory> factory;
    Held<IWICStream> stream;
    Held<IWICBitmapDecoder> decoder;
    Held<IWICBitmapFrameDecode> frame;
    Held<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    // The calls short-circuit, so the first failure skips the rest; the first frame is converted
    // to 32-bit BGR, which matches the 32-bit BI_RGB layout of the bitmap made below.
    if (FAILED(CreateComObject(CLSID_WICImagingFactory, IID_IWICImagingFactory,
                               reinterpret_cast<void**>(&factory))) ||
        FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(bytes, length)) ||
        FAILED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand,
                                                &decoder)) ||
        FAILED(decoder->GetFrame(0, &frame)) ||
        FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                     nullptr, 0.0, WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height)))
        return;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap == nullptr) return;
    // Each row is width * 4 bytes with no padding, as 32-bit rows need; a 10x5 picture is copied
    // as 200 bytes in rows of 40.
    if (FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                     static_cast<BYTE*>(pixels)))) {
        // The bitmap is deleted here because it is not yet stored in bitmap_.
        DeleteObject(bitmap);
        return;
    }
    bitmap_ = bitmap;
    size_ = {static_cast<LONG>(width), static_cast<LONG>(height)};
}

Picture::~Picture() {
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

}  // namespace limaris::win32
