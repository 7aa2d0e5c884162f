// WMF and EMF pictures. Playing them needs the device contexts of the drawing layer; until that
// player is here, a metafile is reported as not readable.
#include "platform/image/Codecs.h"

namespace ximage {

bool DecodeMetafile(CxImage& img, const BYTE* p, size_t n)
{
    return img.Fail("metafiles are not readable yet");
}

} // namespace ximage
