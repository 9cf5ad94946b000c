#pragma once
// One app of the banner feed: its texts, store link and id, and its pictures
// (an icon, and for the first app a wide featured picture), downloaded into
// the writable directory under fixed names. The more-games scene polls the
// ready flags and reads the paths.
#include <string>

namespace eng {
class HttpClient;
class HttpResponse;
}  // namespace eng

class Banner {
  public:
    /// Stores the url and file name in the icon fields (`isIcon`) or the
    /// featured-picture fields and sends the download ("Icon" or "Banner").
    void loadImage(const std::string& url, const std::string& fileName, bool isIcon);
    /// Saves the downloaded picture and marks it ready; a failed download, a
    /// body that is not a picture or one too large leaves it not ready.
    void onHttpRequestCompleted(eng::HttpClient* client, const eng::HttpResponse* response);

    /// Decodes a picture body from the feed's server and saves it as a PNG
    /// under `path` (through a temporary file). False, with one log line, for
    /// an oversized body or picture or one that does not decode.
    static bool savePicture(const std::string& body, const std::string& path);

    std::string link;
    std::string sideImageUrl;
    std::string iconUrl;
    std::string sideImageFile;
    std::string iconFile;
    std::string sideImagePath;
    std::string iconPath;
    std::string title;
    std::string subTitle;
    int id = 0;
    bool iconReady = false;
    bool sideImageReady = false;
};
