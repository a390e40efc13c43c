#include "platform/session/MediaPlayerOnBus.h"

#include "platform/session/BusObject.h"
#include "platform/session/FactTest.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>

using namespace kestro;

namespace {

const QString busName = QStringLiteral("org.mpris.MediaPlayer2.kestro");
const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString root = QStringLiteral("org.mpris.MediaPlayer2");
const QString player = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
const HeardMovie film{QUrl(QStringLiteral("http://ada:secret@movies.example/My%20Film.mp4")), 62'000'000,
                      0.5};
const HeardMovie other{QUrl(QStringLiteral("file:///b.mov")), 0, 1};

/// A saver that lets movies be heard, on a bus, and another program.
class MediaPlayerOnBusTest : public FactTest {
protected:
    [[nodiscard]] std::function<void()> note(const char* word)
    {
        return [this, word] { told.append(QString::fromLatin1(word)); };
    }
    [[nodiscard]] bool isThere() const { return m_caller.interface()->isServiceRegistered(busName).value(); }
    void play(const HeardMovie& movie)
    {
        m_subject.plays(movie);
        EXPECT_TRUE(waitUntil([this] { return isThere(); }));
    }
    [[nodiscard]] QDBusMessage call(const QString& interface, const QString& method,
                                    const QVariantList& arguments = {}) const
    {
        auto message = QDBusMessage::createMethodCall(busName, objectPath, interface, method);
        message.setArguments(arguments);
        const QDBusPendingCall pending = m_caller.asyncCall(message);
        EXPECT_TRUE(waitUntil([&pending] { return pending.isFinished(); }));
        return pending.reply();
    }
    [[nodiscard]] QVariantMap allOf(const QString& interface) const
    {
        return qdbus_cast<QVariantMap>(
            call(properties, QStringLiteral("GetAll"), {interface}).arguments().value(0));
    }
    [[nodiscard]] QVariantMap metadata() const
    {
        return qdbus_cast<QVariantMap>(allOf(player).value(QStringLiteral("Metadata")));
    }

    QStringList told;
    QDBusConnection m_caller = m_bus.connect();
    MediaPlayerOnBus m_subject{[bus = m_bus.connect()] { return bus; },
                               {note("next"), note("previous"), note("stop")}};
};

} // namespace

TEST_F(MediaPlayerOnBusTest, player_isThere_asLongAsAMovieIsHeard)
{
    m_subject.plays({});
    EXPECT_FALSE(isThere());
    play(film);
    m_subject.plays({});
    EXPECT_TRUE(waitUntil([this] { return !isThere(); }));
    play(other);
}

TEST_F(MediaPlayerOnBusTest, methods_reachTheSaver)
{
    play(film);
    for (const char* method : {"Next", "Previous", "Stop"})
        EXPECT_EQ(call(player, QString::fromLatin1(method)).type(), QDBusMessage::ReplyMessage) << method;
    EXPECT_EQ(call(root, QStringLiteral("Quit")).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(waitUntil([this] { return told.size() == 4; }));
    EXPECT_EQ(told, (QStringList{"next", "previous", "stop", "stop"}));
}

TEST_F(MediaPlayerOnBusTest, methods_thatItCannotDo_doNothing)
{
    play(film);
    for (const char* method : {"Pause", "PlayPause", "Play"})
        EXPECT_EQ(call(player, QString::fromLatin1(method)).type(), QDBusMessage::ReplyMessage) << method;
    EXPECT_EQ(call(player, QStringLiteral("OpenUri"), {QStringLiteral("file:///x")}).type(),
              QDBusMessage::ErrorMessage);
    const QVariantMap all = allOf(player);
    for (const char* ability : {"CanPlay", "CanPause", "CanSeek"})
        EXPECT_EQ(all.value(QString::fromLatin1(ability)), QVariant(false)) << ability;
    EXPECT_EQ(told, QStringList());
}

TEST_F(MediaPlayerOnBusTest, metadata_isOfTheMovie_withoutWhoMayFetchIt)
{
    play(film);
    const QVariantMap map = metadata();
    EXPECT_EQ(map.value(QStringLiteral("xesam:title")), QStringLiteral("My Film"));
    EXPECT_EQ(map.value(QStringLiteral("xesam:url")), QStringLiteral("http://movies.example/My%20Film.mp4"));
    EXPECT_EQ(map.value(QStringLiteral("mpris:length")).toLongLong(), 62'000'000);
    EXPECT_TRUE(map.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path().startsWith(u'/'));
    m_subject.plays(other);
    EXPECT_FALSE(metadata().contains(QStringLiteral("mpris:length")));
    EXPECT_NE(metadata().value(QStringLiteral("mpris:trackid")), map.value(QStringLiteral("mpris:trackid")));
}

TEST_F(MediaPlayerOnBusTest, properties_areThoseOfAPlayerThatPlays)
{
    play(film);
    m_subject.setPosition(5'000'000);
    const QVariantMap all = allOf(player);
    EXPECT_EQ(all.value(QStringLiteral("PlaybackStatus")), QStringLiteral("Playing"));
    EXPECT_EQ(all.value(QStringLiteral("Position")).toLongLong(), 5'000'000);
    EXPECT_EQ(all.value(QStringLiteral("Volume")).toDouble(), 0.5);
    EXPECT_EQ(all.value(QStringLiteral("CanGoNext")), QVariant(true));
    EXPECT_EQ(allOf(root).value(QStringLiteral("Identity")), QStringLiteral("Kestro"));
    const auto status = call(properties, QStringLiteral("Get"), {player, QStringLiteral("PlaybackStatus")});
    EXPECT_EQ(qvariant_cast<QDBusVariant>(status.arguments().value(0)).variant(), QStringLiteral("Playing"));
    EXPECT_EQ(call(properties, QStringLiteral("Get"), {player, QStringLiteral("Nothing")}).type(),
              QDBusMessage::ErrorMessage);
}

TEST_F(MediaPlayerOnBusTest, change_isTold_onceForEach)
{
    play(film);
    BusObject listener(m_caller, {busName, objectPath, player});
    int changes = 0;
    listener.listenToProperties([&changes] { ++changes; });
    EXPECT_FALSE(metadata().isEmpty()); // whoever listens does so before that is answered
    m_subject.plays(film);
    m_subject.setPosition(1);
    m_subject.plays(other);
    EXPECT_TRUE(waitUntil([&changes] { return changes > 0; }));
    EXPECT_FALSE(metadata().isEmpty());
    EXPECT_EQ(changes, 1);
}

TEST_F(MediaPlayerOnBusTest, description_isWhatThereIs)
{
    play(film);
    const auto answer =
        call(QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    const QString text = answer.arguments().value(0).toString();
    for (const QString& interface : {root, player})
        for (const QString& name : allOf(interface).keys())
            EXPECT_TRUE(text.contains(QStringLiteral("<property name=\"%1\"").arg(name))) << qPrintable(name);
    EXPECT_EQ(text.count(QStringLiteral("<property ")), allOf(root).size() + allOf(player).size());
}
