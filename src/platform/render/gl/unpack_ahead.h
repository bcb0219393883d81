// What a launch decodes on a worker thread while the window and its GL context are being made,
// so that the renderer's first uploads find the pixels ready: the UI font's atlas, and the
// pictures of the UI images a built scene shows. Both only compute; the renderer takes the pixels
// through unpackPng, and what the first frame did not take is dropped with dropUnpackedAhead().
#pragma once

namespace platform {

class Scene;

void unpackFontAhead();
void unpackShownPicturesAhead(const Scene& scene);

}  // namespace platform
