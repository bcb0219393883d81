// SDL looks a few GL entry points up by name (to read back the context's attributes and
// extensions). Emscripten's own lookup names every WebGL function, which links the JavaScript of
// all of them (~270) into the page; the game calls GL directly, so SDL's few are all it needs.
#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <cstring>

namespace {

using Proc = __eglMustCastToProperFunctionPointerType;

struct NamedProc {
  const char* name;
  Proc proc;
};

// NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): a lookup by name hands out untyped pointers
const NamedProc kProcs[] = {
    {"glGetString", reinterpret_cast<Proc>(&glGetString)},
    {"glGetStringi", reinterpret_cast<Proc>(&glGetStringi)},
    {"glGetIntegerv", reinterpret_cast<Proc>(&glGetIntegerv)},
    {"glGetError", reinterpret_cast<Proc>(&glGetError)},
    {"glBindFramebuffer", reinterpret_cast<Proc>(&glBindFramebuffer)},
    {"glGetFramebufferAttachmentParameteriv", reinterpret_cast<Proc>(&glGetFramebufferAttachmentParameteriv)},
};
// NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)

}  // namespace

extern "C" Proc eglGetProcAddress(const char* name) {
  if (!name) return nullptr;
  for (const NamedProc& p : kProcs)
    if (std::strcmp(p.name, name) == 0) return p.proc;
  return nullptr;
}
