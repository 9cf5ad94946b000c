#pragma once
// One line of the process's memory and the engine's object counts, for long
// scripted runs that look for growth from lap to lap: the kernel's resident
// and peak sizes, the heap in use, and what the engine's caches and the scene
// graph hold. Cheap enough for any frame, meant for a few.
#include <string>

namespace host {

class HostStats {
public:
    /// "rss_kb=.. hwm_kb=.. heap_kb=.. heap_free_kb=.. refs=.. nodes=.. textures=.. texture_kb=..
    ///  sprite_frames=.. sounds=.. sound_kb=.. fonts=.. autorelease=.."
    /// (-1 for what this system cannot tell).
    static std::string line();
};

}  // namespace host
