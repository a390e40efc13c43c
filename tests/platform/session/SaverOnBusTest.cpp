#include "platform/session/SaverOnBus.h"

#include "platform/session/FactTest.h"
#include "platform/session/SaverAddress.h"
#include "platform/session/SaverRemote.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDBusVariant>

using namespace kestro;

namespace {

using SaverAddress::busName;
using SaverAddress::interfaceName;
using SaverAddress::objectPath;

const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QUrl film(QStringLiteral("http://ada:secret@movies.example/My%20Film.2.mp4?id=7"));

/// A saver on the bus that notes what it is told, and another program.
class SaverOnBusTest : public FactTest {
protected:
    std::unique_ptr<SaverOnBus> saver(const QString& name)
    {
        const auto note = [this, name](const char* word) {
            return [this, name, word] { told.append(name + u' ' + QString::fromLatin1(word)); };
        };
        return std::make_unique<SaverOnBus>(
            [bus = m_bus.connect()] { return bus; },
            SaverOnBus::Handlers{note("next"), note("previous"), note("stop")});
    }
    /// The one that most tests are about, once it is there.
    SaverOnBus& served()
    {
        m_saver = saver(QStringLiteral("a"));
        EXPECT_TRUE(waitUntil([this] { return isThere(); }));
        return *m_saver;
    }
    [[nodiscard]] bool isThere() const { return m_caller.interface()->isServiceRegistered(busName).value(); }
    [[nodiscard]] QDBusMessage call(const QString& interface, const QString& method,
                                    const QVariantList& arguments = {}) const
    {
        auto message = QDBusMessage::createMethodCall(busName, objectPath, interface, method);
        message.setArguments(arguments);
        const QDBusPendingCall pending = m_caller.asyncCall(message);
        EXPECT_TRUE(waitUntil([&pending] { return pending.isFinished(); }));
        return pending.reply();
    }
    [[nodiscard]] std::optional<MovieNow> now()
    {
        std::optional<std::optional<MovieNow>> answer;
        m_remote.now([&answer](const std::optional<MovieNow>& movie) { answer = movie; });
        EXPECT_TRUE(waitUntil([&answer] { return answer.has_value(); }));
        return answer.value_or(std::nullopt);
    }
    [[nodiscard]] bool tells(const char* method)
    {
        std::optional<bool> answer;
        m_remote.tell(QString::fromLatin1(method), [&answer](bool isThere) { answer = isThere; });
        EXPECT_TRUE(waitUntil([&answer] { return answer.has_value(); }));
        return answer.value_or(false);
    }

    QDBusConnection m_caller = m_bus.connect();
    SaverRemote m_remote{m_caller};
    std::unique_ptr<SaverOnBus> m_saver;
    QStringList told;
};

} // namespace

TEST_F(SaverOnBusTest, remote_isHeard_forEachMethod)
{
    served();
    EXPECT_TRUE(tells("Next"));
    EXPECT_TRUE(tells("Previous"));
    EXPECT_TRUE(tells("Stop"));
    EXPECT_TRUE(waitUntil([this] { return told.size() == 3; }));
    EXPECT_EQ(told, QStringList({"a next", "a previous", "a stop"}));
}

TEST_F(SaverOnBusTest, remote_findsNobody_whereNoSaverRuns)
{
    EXPECT_FALSE(tells("Next"));
    EXPECT_EQ(now(), std::nullopt);
}

TEST_F(SaverOnBusTest, now_isTheMovieThatShows_withoutWhoMayFetchIt)
{
    auto& subject = served();
    EXPECT_EQ(now(), MovieNow());
    subject.shows(film);
    EXPECT_EQ(now(), (MovieNow{QStringLiteral("http://movies.example/My%20Film.2.mp4?id=7"),
                               QStringLiteral("My Film.2")}));
    subject.shows({});
    EXPECT_EQ(now(), MovieNow());
}

TEST_F(SaverOnBusTest, changed_isToldOnce_whenAnotherMovieShows)
{
    auto& subject = served();
    BusObject listener(m_caller, {busName, objectPath, interfaceName});
    QStringList titles;
    int changes = 0;
    listener.listen(QStringLiteral("Changed"), [&titles](const QDBusMessage& message) {
        titles.append(MovieNow::from(qdbus_cast<QVariantMap>(message.arguments().value(0))).title);
    });
    listener.listenToProperties([&changes] { ++changes; });
    EXPECT_TRUE(now()); // the bus has heard what is listened to
    subject.shows(film);
    subject.shows(film);
    subject.shows(QUrl(QStringLiteral("file:///b.mov")));
    EXPECT_TRUE(waitUntil([&] { return titles.size() == 2 && changes == 2; }));
    EXPECT_EQ(titles, QStringList({"My Film.2", "b"}));
}

TEST_F(SaverOnBusTest, nothingElse_canBeCalledOrSet)
{
    served().setObjectName(QStringLiteral("own"));
    for (const char* method : {"deleteLater", "Quit", "next", "destroyed"})
        EXPECT_EQ(call(interfaceName, QString::fromLatin1(method)).errorName(),
                  QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"))
            << method;
    EXPECT_EQ(call(interfaceName, QStringLiteral("Next"), {7}).type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(call({}, QStringLiteral("deleteLater")).type(), QDBusMessage::ErrorMessage);
    const QVariant value = QVariant::fromValue(QDBusVariant(QStringLiteral("x")));
    for (const char* name : {"Now", "objectName"})
        EXPECT_EQ(
            call(properties, QStringLiteral("Set"), {interfaceName, QString::fromLatin1(name), value}).type(),
            QDBusMessage::ErrorMessage)
            << name;
    EXPECT_EQ(call(properties, QStringLiteral("Get"), {interfaceName, QStringLiteral("objectName")}).type(),
              QDBusMessage::ErrorMessage);
    EXPECT_EQ(m_saver->objectName(), QStringLiteral("own"));
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(SaverOnBusTest, introspection_tellsOfWhatThereIs)
{
    served();
    const QString text =
        call(QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"))
            .arguments()
            .value(0)
            .toString();
    for (const char* word : {"\"Next\"", "\"Previous\"", "\"Stop\"", "\"Now\"", "\"Changed\""})
        EXPECT_TRUE(text.contains(QString::fromLatin1(word))) << word << ' ' << qPrintable(text);
    const auto all = call(properties, QStringLiteral("GetAll"), {interfaceName});
    EXPECT_EQ(qdbus_cast<QVariantMap>(all.arguments().value(0)).keys(), QStringList(QStringLiteral("Now")));
}

TEST_F(SaverOnBusTest, secondSaver_isReachedOnlyOnceTheFirstHasEnded)
{
    served();
    const auto second = saver(QStringLiteral("b"));
    second->shows(film);
    EXPECT_TRUE(tells("Next"));
    EXPECT_TRUE(waitUntil([this] { return !told.isEmpty(); }));
    m_saver.reset();
    EXPECT_TRUE(waitUntil([this] { return tells("Previous"); }));
    EXPECT_TRUE(waitUntil([this] { return told.size() == 2; }));
    EXPECT_EQ(told, QStringList({"a next", "b previous"}));
    EXPECT_EQ(now()->title, QStringLiteral("My Film.2"));
}

TEST_F(SaverOnBusTest, saver_goesOn_withoutABus)
{
    SaverOnBus subject([] { return QDBusConnection(QStringLiteral("none")); }, {});
    subject.shows(film);
    subject.shows({});
    EXPECT_FALSE(tells("Next"));
}
