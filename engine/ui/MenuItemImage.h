#pragma once
// MenuItemImage: a MenuItemSprite whose pictures are picture files.
//
// Empty names leave that picture out. A missing file logs one line naming it
// and gives an empty picture; the item still works.
#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace eng {

class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = "", Callback callback = {});
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback);
    bool init() override;
    bool init(const std::string& normalFile, const std::string& selectedFile, const std::string& disabledFile,
              Callback callback);

    void setNormalImageFile(const std::string& file);
    void setSelectedImageFile(const std::string& file);
    void setDisabledImageFile(const std::string& file);

  protected:
    MenuItemImage() = default;
    template <class T, class... A>
    friend T* createAutoreleased(A&&...);
};

}  // namespace eng
