#pragma once

#include "platform/core/Ref.h"

// A picture that has been asked for an image. List cells and item views are reused, so only the latest request for an
// image may set its picture: a slow earlier load must not overwrite a later one.
class PictureRequest {
public:
    explicit PictureRequest(AnyRef image);

    // For one who sets an image's picture at once: what was asked for it earlier no longer counts.
    static void cancelFor(const AnyRef& image);

    // Ends the request, and tells whether it was still the latest.
    bool claim() const;

private:
    AnyRef image;
    int ticket;
};
