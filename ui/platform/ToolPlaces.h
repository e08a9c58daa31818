#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <optional>

namespace volnaris::platform {

/** Where the tool window `key` was left last, as its frame on the screen. */
using TLoadToolPlaceFn = std::function<std::optional<QRect>(const QString& key)>;
/** Keeps where the tool window `key` was left, for the next time it opens. */
using TStoreToolPlaceFn = std::function<void(const QString& key, const QRect& frame)>;

/** From the user's settings; nothing when none is kept or it is no frame. */
std::optional<QRect> LoadToolPlace(const QString& key);
void StoreToolPlace(const QString& key, const QRect& frame);

}  // namespace volnaris::platform
