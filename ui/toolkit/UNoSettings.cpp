// SPDX-License-Identifier: GPL-3.0-or-later
#include "UNoSettings.h"

#include <QSettings>
#include <QString>

// Redirects native and INI per-user settings alike, since setPath() takes one format per call.
void StoreNoSettings()
{
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral(":/no-settings"));
}
