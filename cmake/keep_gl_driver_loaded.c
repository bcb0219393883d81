/* Preloaded into the sanitizer test runs only. Mesa unloads its GL driver when the last EGL
 * display closes, and the driver leaves a little of its global state on the heap. Once the
 * driver is unmapped the leak checker can no longer say whose those blocks are and blames an
 * unknown module. Keeping the driver mapped until exit lets the suppression file name it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <string.h>

int dlclose(void* handle) {
  static int (*next)(void*);
  if (!next) next = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
  struct link_map* map = NULL;
  if (handle && dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name &&
      strstr(map->l_name, "/dri/") && strstr(map->l_name, "_dri.so"))
    return 0;
  return next(handle);
}
