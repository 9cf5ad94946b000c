#include "core/CarObject.h"

CarObject* CarObject::getInstance() {
    static CarObject record;  // created on first use, lives until the process ends
    return &record;
}
