// The comparison points for the start-up benchmark: a bare WebKitGTK window that loads an empty page,
// or with --page FILE the HTML document in that file (a static copy of our first screen).
// Prints "load-finished" on standard output, then "first-paint" with the time at which the page's
// second frame began (once its first frame was drawn), in milliseconds after its load event, then
// waits until standard input closes. With --no-gl-compositing it paints as our window does, without
// the GL compositor.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    std::puts("{\"event\":\"load-finished\"}");
    std::fflush(stdout);
}
// The page puts the time into its title: the one channel a bare web view has without a bridge.
void on_title(WebKitWebView* view, GParamSpec*, gpointer) {
    const gchar* title = webkit_web_view_get_title(view);
    if (!title || !*title) return;
    std::printf("{\"event\":\"first-paint\",\"after_load_ms\":%s}\n", title);
    std::fflush(stdout);
}
// The one script either page runs; at the end of the document, so the whole page is parsed first.
constexpr const char* kMeasure =
    "<script>"
    "const painted = new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(performance.now()))));"
    "const loaded = new Promise((r) => addEventListener('load', () => r(performance.now())));"
    "Promise.all([painted, loaded]).then(([at, load]) => { document.title = String(at - load); });"
    "</script>";
constexpr const char* kEmptyPage = "<!doctype html><html><body></body></html>";
gboolean on_input(GIOChannel*, GIOCondition, gpointer) {
    gtk_main_quit();
    return G_SOURCE_REMOVE;
}
}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1200, 800);
    GtkWidget* view = webkit_web_view_new();
    std::string page = kEmptyPage;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-gl-compositing") == 0) {
            webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
                                                             WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
        } else if (std::strcmp(argv[i], "--page") == 0 && i + 1 < argc) {
            std::ifstream file(argv[++i], std::ios::binary);
            if (!file) {
                std::fprintf(stderr, "cannot read %s\n", argv[i]);
                return 2;
            }
            std::ostringstream text;
            text << file.rdbuf();
            page = text.str();
        }
    }
    page += kMeasure;
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
    g_signal_connect(view, "notify::title", G_CALLBACK(on_title), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    GIOChannel* input = g_io_channel_unix_new(0);
    g_io_add_watch(input, GIOCondition(G_IO_IN | G_IO_HUP), on_input, nullptr);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), page.c_str(), "about:blank");
    gtk_widget_show_all(window);
    gtk_main();
    g_io_channel_unref(input);
    return 0;
}
