/*
 * Lists the video capture devices GStreamer's device monitor sees, reads the frame formats each
 * offers from its caps, and makes a source element for a chosen display name, with the test
 * picture handled apart from any device. Each lookup probes the devices afresh, matches by display
 * name, takes its own reference to the match and then releases the whole probed list. GStreamer is
 * started before any probe or element is made, so callers need not call initialise first.
 */
#include "VideoSources.h"

#include <gst/gst.h>
#include <gst/video/video.h>

#include <QSize>

#include <mutex>

namespace videosources {

namespace {

// Sizes a capture card typically offers; the test picture offers them all.
const QList<VideoFormat> &testPictureFormats()
{
    // Built once on first use and then shared; every entry is YUY2 at 30/1.
    static const QList<VideoFormat> formats = [] {
        QList<VideoFormat> list;
        const QSize sizes[] = {{640, 480}, {720, 576}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}, {1920, 1080}};
        for (const QSize &size : sizes)
            list.append({QStringLiteral("YUY2"), size.width(), size.height(), 30, 1});
        return list;
    }();
    return formats;
}

// The video capture devices present; each is returned with a reference the caller drops.
GList *probeDevices()
{
    // Every probe starts GStreamer first, which makes devices and formatsOf usable without any
    // earlier setup.
    initialise();
    GstDeviceMonitor *monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Video/Source", nullptr);
    GList *devices = gst_device_monitor_get_devices(monitor);
    gst_object_unref(monitor);
    return devices;
}

QString displayName(GstDevice *device)
{
    gchar *name = gst_device_get_display_name(device);
    const QString text = QString::fromUtf8(name);
    g_free(name);
    return text;
}

// The device of that name (the first found for an empty name) with a new reference,
// or nullptr.
GstDevice *findDevice(const QString &name)
{
    GList *devices = probeDevices();
    GstDevice *found = nullptr;
    // The loop stops at the first match, so of two devices sharing a display name the one listed
    // first is chosen; its extra reference keeps it alive after the list is freed.
    for (GList *item = devices; item && !found; item = item->next) {
        auto *device = GST_DEVICE(item->data);
        if (name.isEmpty() || displayName(device) == name)
            found = GST_DEVICE(gst_object_ref(device));
    }
    g_list_free_full(devices, gst_object_unref);
    return found;
}

// The highest frame rate a caps field allows, as a fraction; 0/1 when it has none.
void highestRate(const GValue *value, int &numerator, int &denominator)
{
    numerator = 0;
    denominator = 1;
    if (!value)
        return;
    auto consider = [&](const GValue *fraction) {
        const int n = gst_value_get_fraction_numerator(fraction);
        const int d = gst_value_get_fraction_denominator(fraction);
        // Compares n/d with the best so far by cross-multiplying in 64 bits, so no division and no
        // int overflow; zero or negative denominators are skipped. Example: best 30/1 against
        // 60000/1001 compares 60000*1 with 30*1001 = 30030, so 60000/1001 wins. A 0/x never
        // replaces the starting 0/1, as the test is strict.
        if (d > 0 && qint64(n) * denominator > qint64(numerator) * d) {
            numerator = n;
            denominator = d;
        }
    };
    if (GST_VALUE_HOLDS_FRACTION(value)) {
        consider(value);
    } else if (GST_VALUE_HOLDS_FRACTION_RANGE(value)) {
        // A range counts by its upper end, the fastest rate the device allows.
        consider(gst_value_get_fraction_range_max(value));
    } else if (GST_VALUE_HOLDS_LIST(value)) {
        // List entries that are not fractions are ignored; a field of any other kind leaves 0/1.
        for (guint i = 0; i < gst_value_list_get_size(value); ++i) {
            const GValue *entry = gst_value_list_get_value(value, i);
            if (GST_VALUE_HOLDS_FRACTION(entry))
                consider(entry);
        }
    }
}

// The encodings one caps structure stands for: its raw formats, or MJPG.
QStringList encodingsOf(const GstStructure *structure)
{
    if (gst_structure_has_name(structure, "image/jpeg"))
        return {VideoFormat::kMotionJpeg};
    // Any other media type yields no encodings, so formatsOfCaps adds nothing for that structure.
    if (!gst_structure_has_name(structure, "video/x-raw"))
        return {};
    const GValue *value = gst_structure_get_value(structure, "format");
    QStringList encodings;
    // A missing format field, or one that is neither a string nor a list, gives an empty list.
    if (value && G_VALUE_HOLDS_STRING(value)) {
        encodings.append(QString::fromUtf8(g_value_get_string(value)));
    } else if (value && GST_VALUE_HOLDS_LIST(value)) {
        for (guint i = 0; i < gst_value_list_get_size(value); ++i) {
            const GValue *entry = gst_value_list_get_value(value, i);
            if (G_VALUE_HOLDS_STRING(entry))
                encodings.append(QString::fromUtf8(g_value_get_string(entry)));
        }
    }
    return encodings;
}

QList<VideoFormat> formatsOfCaps(const GstCaps *caps)
{
    QList<VideoFormat> formats;
    for (guint i = 0; caps && i < gst_caps_get_size(caps); ++i) {
        const GstStructure *structure = gst_caps_get_structure(caps, i);
        int width = 0;
        int height = 0;
        // Sizes given as ranges are left out: a device lists its real sizes.
        if (!gst_structure_get_int(structure, "width", &width) || !gst_structure_get_int(structure, "height", &height))
            continue;
        int numerator = 0;
        int denominator = 1;
        highestRate(gst_structure_get_value(structure, "framerate"), numerator, denominator);
        // A structure naming several encodings gives one format per encoding; an exact duplicate
        // of one already listed, compared field by field, is dropped.
        for (const QString &encoding : encodingsOf(structure)) {
            const VideoFormat format{encoding, width, height, numerator, denominator};
            if (!formats.contains(format))
                formats.append(format);
        }
    }
    return formats;
}

} // namespace

void initialise()
{
    static std::once_flag once;
    // call_once makes the start happen once even when several threads call this at the same time.
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

QStringList devices()
{
    QStringList names;
    GList *found = probeDevices();
    for (GList *item = found; item; item = item->next)
        names.append(displayName(GST_DEVICE(item->data)));
    g_list_free_full(found, gst_object_unref);
    return names;
}

QList<VideoFormat> formatsOf(const QString &source)
{
    // The test picture needs no probe, so this answers without starting GStreamer.
    if (source == kTestPicture)
        return testPictureFormats();
    GstDevice *device = findDevice(source);
    if (!device)
        return {};
    // The caps may come back null; formatsOfCaps then returns an empty list and only non-null caps
    // are released.
    GstCaps *caps = gst_device_get_caps(device);
    QList<VideoFormat> formats = formatsOfCaps(caps);
    if (caps)
        gst_caps_unref(caps);
    gst_object_unref(device);
    return formats;
}

GstElement *createSourceElement(const QString &choice)
{
    initialise();
    if (choice == kTestPicture) {
        GstElement *element = gst_element_factory_make("videotestsrc", "source");
        // Live like a card: frames come at their rate, not as fast as they can be made.
        if (element)
            g_object_set(element, "is-live", TRUE, nullptr);
        return element;
    }
    GstDevice *device = findDevice(choice);
    if (!device)
        return nullptr;
    // The device reference is dropped once the element exists; an element that cannot be made
    // still returns nullptr.
    GstElement *element = gst_device_create_element(device, "source");
    gst_object_unref(device);
    return element;
}

} // namespace videosources
