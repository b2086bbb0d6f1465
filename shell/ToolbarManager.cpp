// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/ToolbarManager.h"

#include "model/ResString.h"
#include "shell/CommandActions.h"
#include "views/CommandId.h"

#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QSettings>
#include <QToolBar>

#include <algorithm>

namespace {

// The settings group for every toolbar key: the TextLabels flag and the User array.
const QString kGroup = QStringLiteral("Toolbars");

} // namespace

// Reads only the label style here. The user toolbars come from RestoreUserToolbars, which must run
// after LoadUserImages: restored image numbers are kept only when they fall below the count of
// loaded images.
ToolbarManager::ToolbarManager(QMainWindow &window, CommandActions &commands, QSettings &settings, QObject *parent)
    : QObject(parent)
    , m_Window(window)
    , m_Commands(commands)
    , m_Settings(settings)
{
    m_TextLabels = m_Settings.value(kGroup + QStringLiteral("/TextLabels"), false).toBool();
}

// Each bar is parented to the window, uses 16x16 icons and the current label style, and is docked
// at the top.
QToolBar *ToolbarManager::NewToolBar(const QString &name, const QString &objectName)
{
    auto *bar = new QToolBar(name, &m_Window);
    bar->setObjectName(objectName);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(m_TextLabels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    m_Window.addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

// Separator entries become separators, and commands that have no action are skipped. The customize
// command always goes last, after a separator.
QToolBar *ToolbarManager::CreateStandardToolbar(const QList<CommandId> &commands)
{
    m_Standard = NewToolBar(LoadResString(TextId::StandardToolbarName), QStringLiteral("standardToolbar"));
    for (CommandId command : commands) {
        if (command == CommandId::Separator)
            m_Standard->addSeparator();
        else if (QAction *action = m_Commands.Action(command))
            m_Standard->addAction(action);
    }
    if (QAction *customize = m_Commands.Action(CommandId::CustomizeToolbars)) {
        m_Standard->addSeparator();
        m_Standard->addAction(customize);
    }
    return m_Standard;
}

QList<QToolBar *> ToolbarManager::UserToolbars() const
{
    QList<QToolBar *> bars;
    for (const UserToolbar &user : m_User)
        bars.append(user.bar);
    return bars;
}

// The standard bar comes first when it exists, then the user bars in creation order.
QList<QToolBar *> ToolbarManager::AllToolbars() const
{
    QList<QToolBar *> bars;
    if (m_Standard)
        bars.append(m_Standard);
    bars += UserToolbars();
    return bars;
}

void ToolbarManager::SetTextLabels(bool on)
{
    m_TextLabels = on;
    for (QToolBar *bar : AllToolbars())
        bar->setToolButtonStyle(on ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // Saved at once, because Save writes the whole toolbar group every time.
    Save();
}

ToolbarManager::UserToolbar *ToolbarManager::Find(QToolBar *toolbar)
{
    for (UserToolbar &user : m_User)
        if (user.bar == toolbar)
            return &user;
    return nullptr;
}

const ToolbarManager::UserToolbar *ToolbarManager::Find(QToolBar *toolbar) const
{
    for (const UserToolbar &user : m_User)
        if (user.bar == toolbar)
            return &user;
    return nullptr;
}

// The lowest id in the user range that no bar holds, or 0 when the range is full. For example,
// with the first and third ids taken, the second is returned.
int ToolbarManager::FreeId() const
{
    for (int id = kFirstUserToolbarId; id < kFirstUserToolbarId + kMaxUserToolbars; ++id) {
        bool used = false;
        for (const UserToolbar &user : m_User)
            used = used || user.id == id;
        if (!used)
            return id;
    }
    return 0;
}

QToolBar *ToolbarManager::CreateUserToolbar(const QString &name)
{
    const int id = FreeId();
    // Refuses when all ids are taken or the name is blank; the name is trimmed, so "  Edit "
    // becomes "Edit".
    if (id == 0 || name.trimmed().isEmpty())
        return nullptr;
    UserToolbar user;
    user.id = id;
    user.bar = NewToolBar(name.trimmed(), QStringLiteral("userToolbar%1").arg(id));
    m_User.append(user);
    // Rebuilds the list's own element rather than the local copy, so the proxies it creates are
    // recorded where Delete and later rebuilds find them.
    Rebuild(m_User.last());
    Save();
    return user.bar;
}

void ToolbarManager::RenameUserToolbar(QToolBar *toolbar, const QString &name)
{
    // Only user bars can be renamed. The window title is the only place the name lives, and Save
    // reads it from there.
    if (!Find(toolbar) || name.trimmed().isEmpty())
        return;
    toolbar->setWindowTitle(name.trimmed());
    Save();
}

void ToolbarManager::DeleteUserToolbar(QToolBar *toolbar)
{
    for (qsizetype i = 0; i < m_User.size(); ++i) {
        if (m_User[i].bar != toolbar)
            continue;
        // deleteLater leaves the deletion to the event loop; the proxy actions parented to the bar
        // are deleted with it.
        m_Window.removeToolBar(toolbar);
        toolbar->deleteLater();
        m_User.removeAt(i);
        Save();
            return;
    }
}

// Empty for the standard bar and for any bar this manager does not own.
QList<CommandId> ToolbarManager::Commands(QToolBar *toolbar) const
{
    if (const UserToolbar *user = Find(toolbar))
        return user->commands;
    return {};
}

void ToolbarManager::AddCommand(QToolBar *toolbar, CommandId command)
{
    UserToolbar *user = Find(toolbar);
    // Commands without an action are refused; a command may appear on a bar more than once.
    if (!user || !m_Commands.Action(command))
        return;
    user->commands.append(command);
    Rebuild(*user);
    Save();
}

void ToolbarManager::RemoveCommand(QToolBar *toolbar, int position)
{
    UserToolbar *user = Find(toolbar);
    if (!user || position < 0 || position >= user->commands.size())
        return;
    const CommandId command = user->commands.takeAt(position);
    // Images are keyed by command, so the image stays while another copy remains. For example, [A,
    // B, A] with position 0 removed gives [B, A], and A keeps its image.
    if (!user->commands.contains(command))
        user->images.remove(command);
    Rebuild(*user);
    Save();
}

QList<CommandId> ToolbarManager::AvailableCommands() const
{
    QList<CommandId> available;
    // Customize is left out because Rebuild appends it to every user bar.
    for (CommandId id : m_Commands.Ids()) {
        if (id != CommandId::CustomizeToolbars)
            available.append(id);
    }
    return available;
}

void ToolbarManager::LoadUserImages(const QString &path)
{
    // Loads once: a second call is ignored once any images exist. A missing path, a path that is
    // not a regular file, or a strip shorter than 16 pixels yields no images.
    if (!m_UserImages.isEmpty() || !QFileInfo(path).isFile())
        return;
    const QImage strip(path);
    if (strip.isNull() || strip.height() < 16)
        return;
    // A strip of 16x16 images, left to right; the top-left pixel's colour is
    // the transparent one, as in the toolbar bitmaps of old.
    const QColor transparent = strip.pixelColor(0, 0);
    // Only whole tiles are taken: a strip 40 pixels wide gives two images and drops the last 8
    // columns.
    for (int x = 0; x + 16 <= strip.width(); x += 16) {
        QImage image = strip.copy(x, 0, 16, 16).convertToFormat(QImage::Format_ARGB32);
        for (int py = 0; py < 16; ++py)
            for (int px = 0; px < 16; ++px)
                if (image.pixelColor(px, py) == transparent)
                    image.setPixelColor(px, py, Qt::transparent);
        // An image's position in m_UserImages is the number stored per command and saved as
        // "command:image".
        m_UserImages.append(QIcon(QPixmap::fromImage(image)));
    }
}

int ToolbarManager::CommandImage(QToolBar *toolbar, CommandId command) const
{
    const UserToolbar *user = Find(toolbar);
    // -1 means the command shows its own icon.
    return user ? user->images.value(command, -1) : -1;
}

void ToolbarManager::SetCommandImage(QToolBar *toolbar, CommandId command, int image)
{
    UserToolbar *user = Find(toolbar);
    if (!user)
        return;
    // An index outside the loaded images, such as -1, removes the command's image.
    if (image < 0 || image >= m_UserImages.size())
        user->images.remove(command);
    else
        user->images.insert(command, image);
    Rebuild(*user);
    Save();
}

void ToolbarManager::Rebuild(UserToolbar &user)
{
    user.bar->clear(); // removes the actions without deleting them
    // clear() leaves the proxies alive, so they are deleted here before new ones are made.
    qDeleteAll(user.proxies);
    user.proxies.clear();
    for (CommandId command : user.commands) {
        QAction *action = m_Commands.Action(command);
        if (!action)
            continue;
        const int image = user.images.value(command, -1);
        if (image < 0) {
            user.bar->addAction(action);
            continue;
        }
        // A button of its own with the user's image, acting as the command.
        auto *proxy = new QAction(m_UserImages[image], action->text(), user.bar);
        proxy->setToolTip(action->toolTip());
        proxy->setStatusTip(action->statusTip());
        // The proxy mirrors the real action's enabled state; the connection ends when the proxy is
        // deleted, because the proxy is its context object.
        proxy->setEnabled(action->isEnabled());
        connect(action, &QAction::changed, proxy, [proxy, action] { proxy->setEnabled(action->isEnabled()); });
        connect(proxy, &QAction::triggered, action, &QAction::trigger);
        user.bar->addAction(proxy);
        user.proxies.append(proxy);
    }
    if (QAction *customize = m_Commands.Action(CommandId::CustomizeToolbars)) {
        user.bar->addSeparator();
        user.bar->addAction(customize);
    }
}

void ToolbarManager::RestoreUserToolbars(const std::function<void(const QString &)> &dropped)
{
    m_Settings.beginGroup(kGroup);
    // The size is only a number in the file: a damaged one must not make the
    // start-up walk two billion entries that are not there.
    m_Settings.beginGroup(QStringLiteral("User"));
    int highest = 0;
    // The array's entries are stored as numbered subgroups starting at 1, and names that are not
    // numbers count as 0. For example, with a size of 2000000000 and groups 1 to 3, only three
    // entries are read.
    for (const QString &entry : m_Settings.childGroups())
        highest = std::max(highest, entry.toInt());
    m_Settings.endGroup();
    const int size = m_Settings.beginReadArray(QStringLiteral("User"));
    const int read = std::min(size, highest);
    // Reports the path of the oversized count to the caller, when a callback is given.
    if (size > highest && dropped) // the count is written anew with the next save
        dropped(m_Settings.group() + QStringLiteral("/size"));
    QList<UserToolbar> restored;
    // Entries with an id outside the user range or a blank name are skipped and do not count
    // toward the limit of kMaxUserToolbars.
    for (int i = 0; i < read && restored.size() < kMaxUserToolbars; ++i) {
        m_Settings.setArrayIndex(i);
        UserToolbar user;
        user.id = m_Settings.value(QStringLiteral("Id")).toInt();
        const QString name = m_Settings.value(QStringLiteral("Name")).toString().trimmed();
        if (user.id < kFirstUserToolbarId || user.id >= kFirstUserToolbarId + kMaxUserToolbars || name.isEmpty())
            continue;
        for (const QString &text : m_Settings.value(QStringLiteral("Commands")).toStringList()) {
            // Kept numbers of commands this build no longer has are dropped.
            const auto command = static_cast<CommandId>(text.toInt());
            if (m_Commands.Action(command))
                user.commands.append(command);
        }
        const QStringList images = m_Settings.value(QStringLiteral("Images")).toStringList();
        for (const QString &pair : images) {
            // Each entry reads "command:image", for example "57:3". It is kept only when that
            // command is on the bar and image 3 is loaded.
            const auto command = static_cast<CommandId>(pair.section(u':', 0, 0).toInt());
            const int image = pair.section(u':', 1, 1).toInt();
            if (user.commands.contains(command) && image >= 0 && image < m_UserImages.size())
                user.images.insert(command, image);
        }
        user.bar = NewToolBar(name, QStringLiteral("userToolbar%1").arg(user.id));
        restored.append(user);
    }
    m_Settings.endArray();
    m_Settings.endGroup();
    // Rebuild runs on m_User's own elements so their proxies are stored there.
    m_User = restored;
    for (UserToolbar &user : m_User)
        Rebuild(user);
}

void ToolbarManager::Save() const
{
    m_Settings.beginGroup(kGroup);
    m_Settings.setValue(QStringLiteral("TextLabels"), m_TextLabels);
    // The old array is removed first, so when 3 bars shrink to 2, the third entry does not linger
    // past the new size.
    m_Settings.remove(QStringLiteral("User"));
    m_Settings.beginWriteArray(QStringLiteral("User"), static_cast<int>(m_User.size()));
    for (int i = 0; i < m_User.size(); ++i) {
        const UserToolbar &user = m_User[i];
        m_Settings.setArrayIndex(i);
        m_Settings.setValue(QStringLiteral("Id"), user.id);
        m_Settings.setValue(QStringLiteral("Name"), user.bar->windowTitle());
        QStringList commands;
        for (CommandId command : user.commands)
            commands.append(QString::number(static_cast<int>(command)));
        m_Settings.setValue(QStringLiteral("Commands"), commands);
        QStringList images;
        for (auto it = user.images.cbegin(); it != user.images.cend(); ++it)
            images.append(QStringLiteral("%1:%2").arg(static_cast<int>(it.key())).arg(it.value()));
        m_Settings.setValue(QStringLiteral("Images"), images);
    }
    m_Settings.endArray();
    m_Settings.endGroup();
}
