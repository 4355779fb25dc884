#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// The ways each page the game sent was met in an explored or replayed run: sent, answered (a reply
// of the game's handed over), its sendings failed, sent again with the same key (a re-send or a
// retry), and the back key pressed while one of its requests was out. A page that spends, grants
// or reports (the table of them is here) is answered ("page:NAME", once the start is through), and
// met in each of its ways when it was answered after a sending of its request failed
// ("page:NAME failed and answered") and when the back key was pressed while it was out
// ("page:NAME pressed over"): the names the run notes as reached.
class PageWays final {
public:
    struct Counts {
        long sent = 0;
        long answered = 0;
        long failed = 0;
        long retried = 0;
        long pressedOver = 0;
        long answeredAfterFailing = 0;
    };
    enum class Way { AnsweredAfterFailing, PressedOver };

    // Whether the page spends, grants or reports what the server keeps.
    static bool spends(const std::string& page);
    // The page a request counts for: its name, a reading "NAME (read)".
    static std::string pageOf(const std::string& name, bool read) { return read ? name + " (read)" : name; }
    // The name a way of a page is reached under.
    static std::string nameOf(const std::string& page, Way way);

    // A request of the page sent with the idempotency key (empty for none); whether it failed
    // before reaching the server.
    void noteSent(const std::string& page, const std::string& key, bool failed);
    // Its reply handed over to the game: a reply of the game's (status 200), or a failure.
    void noteHandedOver(const std::string& page, const std::string& key, bool answered);
    // The back key, pressed on the frame before.
    void noteBack();

    // The names newly reached since the last call.
    std::vector<std::string> takeReached();
    // Whether a spending page is still to be met in a way in this run.
    bool lacks(const std::string& page, Way way) const;
    const std::map<std::string, Counts>& counts() const { return m_counts; }
    // One line a page: "page NAME: sent S, answered A, failed F, retried R, pressed over P".
    std::vector<std::string> summary() const;

private:
    void reach(const std::string& page, Way way);

    std::map<std::string, Counts> m_counts;
    // The keys sent, by key: its page, whether a sending of it failed, and how many are out.
    struct Keyed {
        std::string page;
        bool failed = false;
        int out = 0;
    };
    std::map<std::string, Keyed> m_keys;
    // Requests out without a key, by page.
    std::map<std::string, int> m_unkeyedOut;
    std::set<std::string> m_reachedNames;
    std::vector<std::string> m_newlyReached;
};
