/*
 * Drives request fuzzing from seed to printed script: a run plays numbered sequences, each on a
 * new world, and stops a sequence at its first breach not set aside as a known fault. Steps are
 * drawn in batches from the live record, then sent one by one between two snapshots that the
 * invariants compare. Sent steps are kept in order, and a re-send names its first sending by its
 * index there, so whatever adds, drops or reorders steps must keep those indexes right. Shrinking
 * and replaying use the recorded steps and the world seed alone, with no random draws, and leave
 * the run's tallies untouched.
 */
#include "RequestFuzzer.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <ostream>
#include <set>
#include <sstream>

#include "FuzzScript.h"
#include "FuzzWorld.h"
#include "KnownFaults.h"
#include "PageForms.h"
#include "RequestMutator.h"

namespace requestfuzz {

namespace {

// Spreads nearby inputs far apart. Each operation can be undone (an addition, xors with a right
// shift, odd multiplications, modulo 2^64), so two different inputs never give the same result.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Both ends are included: roll(random, 0, 9) has ten outcomes. `high` must not be below `low`, as
// high = low - 1 would make the divisor 0. One engine draw is taken per call, and the plain
// remainder gives the same number on any standard library, which std::uniform_int_distribution
// does not promise.
int roll(std::mt19937_64& random, int low, int high) {
    return low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1));
}

// A draw in proportion to weight. With weights 3 and 5 the total is 8; a draw of 4 is not below 3,
// becomes 1, and 1 < 5 picks the second page. A page of weight 0 is not drawn, and the weights
// must add up to more than 0 for roll's range to hold.
const PageForm& drawPage(std::mt19937_64& random) {
    const std::vector<PageForm>& forms = PageForms::all();
    int total = 0;
    for (const PageForm& f : forms) total += f.weight;
    int at = roll(random, 0, total - 1);
    for (const PageForm& f : forms) {
        if (at < f.weight) return f;
        at -= f.weight;
    }
    return forms.back();
}

// What kind of spoiling a step's note tells of, for the run's tally.
std::string mutationOf(const FuzzStep& step) {
    const std::string& note = step.note;
    if (note.empty()) return "none";
    // The first match wins, so order matters: "set to 0" has to stand above "set to ", which it
    // contains. A note with two parts is counted once, by the higher row: "step 3 sent again with
    // its key, ... later" is a re-send, not a clock move.
    static const std::pair<const char*, const char*> kinds[] = {
        {"sent again with its key", "a re-send with its key"},
        {"'s key on another request", "an earlier request's key on another"},
        {"result without its spend", "a result without its spend before it"},
        {"in another order", "in another order"},
        {"the result sent twice", "a page sent twice"},
        {"sent again as a new request", "a page sent twice"},
        {"past its limit", "past its limit"},
        {"another account's items", "another account's items"},
        {"framed for", "framing of another account, server or none"},
        {"stale login stamp", "a stale login stamp"},
        {"shifted by", "a value shifted by one"},
        {"written as", "a number written otherwise"},
        {"set to 0", "a value set to 0"},
        {"set to -1", "a value set to -1"},
        {"set to a large", "a value set large"},
        {"set to ", "a value set to its type's ends"},
        {"an entry doubled", "a list entry doubled"},
        {"an entry dropped", "a list entry dropped"},
        {"out of range", "a code out of range"},
        {"dropped", "a value dropped"},
        {"named twice", "a value named twice"},
        {"emptied", "a text emptied"},
        {"stretched", "a text stretched"},
        {"no UTF-8", "a text of broken UTF-8"},
        {"a day later", "on another day"},
        {":00 ", "across a reset hour"},
        {"31 minutes", "past a kept answer's age"},
        {"later", "later on the clock"},
    };
    for (const auto& [word, kind] : kinds) {
        if (note.find(word) != std::string::npos) return kind;
    }
    // Compared whole, not searched for: the bare flow name marks an unspoiled flow. Its name
    // stands on the first step, and the steps after it, if their notes are empty, count as "none".
    for (const PageFlow& flow : PageForms::flows()) {
        if (note == flow.name) return "a road in the device's order";
    }
    return "other";
}

// The detail and the step number are left out on purpose of the comparison's result: both may
// change as steps go, while invariant and page still tell the same breach. A replay gives its
// first breach, so a candidate that breaks something else earlier does not match.
bool sameBreach(const std::optional<Found>& found, const Found& target) {
    return found && found->breach.invariant == target.breach.invariant && found->page == target.page;
}

// The steps without those at `drop`: re-sends renumbered (one whose first sending went becomes
// a sending of its own), and the seconds of a dropped step passed before the next kept one.
std::vector<FuzzStep> without(const std::vector<FuzzStep>& steps, std::size_t from, std::size_t count) {
    // Example: steps 0 to 3 with advances 0, 60, 5, 0, where step 3 re-sends step 2. Dropping step
    // 1 leaves three steps with advances 0, 65, 0, and the last now re-sends step 1. Seconds
    // dropped after the last kept step are gone, as nothing follows that could feel them.
    std::vector<FuzzStep> kept;
    std::vector<int> renumbered(steps.size(), -1);
    std::int64_t carried = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i >= from && i < from + count) {
            carried += steps[i].advance;
            continue;
        }
        FuzzStep step = steps[i];
        step.advance += carried;
        carried = 0;
        // `renumbered` still holds -1 for a dropped step, which turns the re-send into a new
        // request. This relies on a re-send pointing backwards: a later step would have no new
        // number yet.
        if (step.resendOf >= 0) step.resendOf = renumbered[static_cast<std::size_t>(step.resendOf)];
        renumbered[i] = static_cast<int>(kept.size());
        kept.push_back(std::move(step));
    }
    return kept;
}

}  // namespace

std::optional<Found> RequestFuzzer::replay(const std::vector<FuzzStep>& steps, std::uint64_t worldSeed, bool strict) {
    FuzzWorld world(worldSeed);
    std::string fault;
    if (!world.start(fault)) {
        Found found;
        found.breach = {"no world", fault};
        return found;
    }
    RecordInvariants invariants;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The clock moves before the first snapshot, so what the passing time changes is not laid
        // to the request. sequence() keeps the same order of pass, snapshot, send, snapshot and
        // check; if the two differed, a breach found there might not come back here.
        world.pass(steps[i].advance);
        const RecordSnapshot before = world.snapshot();
        const Sent sent = world.send(steps[i]);
        const RecordSnapshot after = world.snapshot();
        for (const Breach& breach : invariants.check(steps[i], sent, before, after, world.now())) {
            if (!strict && KnownFaults::match(breach, steps[i].page)) continue;
            Found found;
            found.breach = breach;
            found.page = steps[i].page;
            found.step = static_cast<int>(i);
            // The steps are cut just after the breaking one, so the breach is at the last step of
            // what is returned.
            found.steps.assign(steps.begin(), steps.begin() + static_cast<long>(i) + 1);
            found.worldSeed = worldSeed;
            return found;
        }
    }
    return std::nullopt;
}

std::optional<Found> RequestFuzzer::replayScript(const std::string& text, bool strict, std::string& error) {
    std::uint64_t worldSeed = 0;
    const std::string marker = "# world seed: ";
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) {
        error = "no \"" + marker + "N\" line";
        return std::nullopt;
    }
    // The number ends at the first character that is no digit, so the rest of the script may
    // follow it. The marker must stay the same text that report() writes.
    worldSeed = std::stoull(text.substr(at + marker.size()));
    const auto steps = FuzzScript::parse(text, error);
    if (!steps) return std::nullopt;
    // An empty result has two meanings, told apart by `error`: cleared here, it says that the
    // script was read and its replay found no breach.
    error.clear();
    return replay(*steps, worldSeed, strict);
}

// `holds` is not asked about the steps as they come in: the caller must know that it is true for
// them. Each pass either shortens the list or makes the chunks smaller, so the loop ends.
std::vector<FuzzStep> RequestFuzzer::shrinkWith(std::vector<FuzzStep> steps,
                                               const std::function<bool(const std::vector<FuzzStep>&)>& holds) {
    std::size_t parts = 2;
    while (steps.size() >= 2) {
        // Rounded up, so the chunks cover the whole list. Five steps in 2 parts are tried without
        // 0-2, then without 3-4; if neither holds, 4 parts give chunks of 2 steps, and then 5
        // parts give single steps.
        const std::size_t chunk = (steps.size() + parts - 1) / parts;
        bool reduced = false;
        for (std::size_t from = 0; from < steps.size(); from += chunk) {
            std::vector<FuzzStep> candidate = without(steps, from, chunk);
            if (!candidate.empty() && holds(candidate)) {
                steps = std::move(candidate);
                // One part fewer keeps the chunk size about the same: 8 steps in 4 parts lose 2
                // and go on as 6 steps in 3 parts. The scan then starts over, since `from` counted
                // in the old list.
                parts = std::max<std::size_t>(parts - 1, 2);
                reduced = true;
                break;
            }
        }
        if (reduced) continue;
        if (chunk == 1) break;
        parts = std::min(steps.size(), parts * 2);
    }
    // Done after the drops, as these may have moved seconds onto the kept steps. Each wait is
    // tried at 0 with the earlier results in place, and put back whole if the breach needs it.
    for (FuzzStep& step : steps) {
        if (step.advance == 0) continue;
        const std::int64_t was = step.advance;
        step.advance = 0;
        if (!holds(steps)) step.advance = was;
    }
    return steps;
}

// Each candidate is replayed on a new world of the breach's own seed, so the cost of shrinking is
// one world for each one tried.
std::vector<FuzzStep> RequestFuzzer::shrink(const Found& found, bool strict) {
    const std::vector<FuzzStep> steps = shrinkWith(found.steps, [&](const std::vector<FuzzStep>& candidate) {
        return sameBreach(replay(candidate, found.worldSeed, strict), found);
    });
    // The breach may come earlier in the shorter sequence: its steps end there.
    const std::optional<Found> last = replay(steps, found.worldSeed, strict);
    return last ? last->steps : steps;
}

std::string RequestFuzzer::report(const Found& found) {
    std::string text = "# breach: " + found.breach.invariant + ": " + found.breach.detail + "\n";
    text += "# world seed: " + std::to_string(found.worldSeed) + "\n";
    text += FuzzScript::print(found.steps);
    return text;
}

namespace {

// A page's form for the actor, drawn from the record as it stands.
FuzzStep madeFor(FuzzWorld& world, std::mt19937_64& random, const PageForm& form, int actor, bool foreign) {
    FuzzStep step;
    step.actor = actor;
    step.method = form.method;
    step.page = form.path;
    const std::vector<int> accounts = world.accounts();
    const int userIndex = world.userIndexOf(actor);
    const std::int64_t now = world.now();
    // The record is read inside the callback, and `me` must not outlive it. An actor whose account
    // is not found borrows the first account's player; if that is missing too, the step goes out
    // with no values.
    world.inspect([&](const gameserver::GameWorld& w) {
        const gameserver::Player* me = w.find(userIndex);
        if (!me) me = w.find(accounts.front());
        if (!me) return;
        FormContext context(random, w, *me, accounts, now);
        context.foreign = foreign;
        form.make(context, step.params);
    });
    if (foreign) step.note = "for another account's items";
    return step;
}

// A flow's steps, each its page's form with the flow's values over it; some flows spoiled: a
// step dropped (a result without its start), two steps swapped, a value changed, the result
// sent twice or sent again with its key later.
std::vector<FuzzStep> flowFor(FuzzWorld& world, std::mt19937_64& random, const PageFlow& flow, int actor) {
    // The forms are made before any step of the flow is sent, so a later step's values come from
    // the record as it was before the flow began. What must fit the earlier steps has to come from
    // the flow's fixed values.
    std::vector<FuzzStep> steps;
    for (const PageFlow::Step& part : flow.steps) {
        const PageForm* form = PageForms::find(part.method, part.path);
        if (!form) continue;
        FuzzStep step = madeFor(world, random, *form, part.actor >= 0 ? part.actor : actor, false);
        for (const auto& [key, value] : part.fixed) {
            // A value the form already has is replaced where it stands, which keeps the order of
            // the parameters; a missing one goes to the end.
            auto it = std::find_if(step.params.begin(), step.params.end(), [&key](const auto& kv) { return kv.first == key; });
            if (it != step.params.end()) {
                it->second = value;
            } else {
                step.params.emplace_back(key, value);
            }
        }
        steps.push_back(std::move(step));
    }
    if (steps.empty()) return steps;
    steps.front().note = flow.name;
    RequestMutator mutate(random);
    const std::size_t last = steps.size() - 1;
    // Cases 0 to 4 come up about once in ten each, so about half of the flows stay as they are. A
    // flow of one step also stays whole in cases 0 and 1, which need a step before the last.
    switch (roll(random, 0, 9)) {
    case 0:
        if (last > 0) {
            const std::size_t at = static_cast<std::size_t>(roll(random, 0, static_cast<int>(last) - 1));
            // A copy, because the erase below destroys the step. The note is written after the
            // erase so that it lands on the new first step even when the old first one was
            // dropped.
            const std::string page = steps[at].page;
            steps.erase(steps.begin() + static_cast<long>(at));
            steps.front().note = std::string(flow.name) + " without its " + page + ": a result without its spend";
        }
        break;
    case 1:
        if (last > 0) {
            const std::size_t at = static_cast<std::size_t>(roll(random, 0, static_cast<int>(last) - 1));
            std::swap(steps[at], steps[at + 1]);
            steps.front().note = std::string(flow.name) + " in another order";
        }
        break;
    case 2: {
        FuzzStep& spoiled = steps[static_cast<std::size_t>(roll(random, 0, static_cast<int>(last)))];
        mutate.values(spoiled);
        spoiled.note = std::string(flow.name) + ": " + spoiled.note;
        break;
    }
    case 3: {
        FuzzStep again = steps[last];
        again.note = "the result sent twice";
        steps.push_back(again);
        break;
    }
    case 4: {
        FuzzStep again = steps[last];
        std::string how;
        again.advance = mutate.advance(world.now(), how);
        again.resendOf = -2;  // the flow's last step, numbered when it is sent
        again.note = "the result sent again with its key, " + how;
        steps.push_back(again);
        break;
    }
    default:
        break;
    }
    return steps;
}

}  // namespace

std::vector<FuzzStep> RequestFuzzer::nextSteps(FuzzWorld& world, std::mt19937_64& random, const std::vector<FuzzStep>& sent) {
    RequestMutator mutate(random);
    // One draw shares out the kinds: 0-5 re-send with the key, 6-9 send again as new, 10-15
    // another account's items, 16-47 changed values, 48-52 framing, 53-56 repeats, 57-84 a flow,
    // 85-87 an earlier key, 88-99 a plain form. While nothing has been sent, the kinds that need
    // an earlier step give a plain form.
    const int kind = roll(random, 0, 99);
    const int actor = roll(random, 0, 9) < 4 ? 0 : roll(random, 1, FuzzWorld::kActors - 1);
    if (kind >= 57 && kind < 85) {
        const std::vector<PageFlow>& flows = PageForms::flows();
        std::vector<FuzzStep> steps = flowFor(world, random, flows[static_cast<std::size_t>(roll(random, 0, static_cast<int>(flows.size()) - 1))], actor);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // Turns the placeholder into a real index. With 20 steps sent and a flow of three,
            // these become 20, 21 and 22; the re-send is at i = 3, and 20 + 3 - 1 = 22 is the
            // flow's last step.
            if (steps[i].resendOf == -2) steps[i].resendOf = static_cast<int>(sent.size() + i) - 1;
        }
        return steps;
    }
    FuzzStep step;
    if (kind < 10 && !sent.empty()) {
        const int newest = static_cast<int>(sent.size()) - 1;
        // Reaches back at most 12 steps: with newest = 30 the choice is 18 to 30, with newest = 5
        // it is 0 to 5.
        const int earlier = std::max(0, newest - roll(random, 0, std::min(newest, 12)));
        step = sent[static_cast<std::size_t>(earlier)];
        // The copy brings the old step's wait with it; left in, that time would pass a second
        // time.
        step.advance = 0;
        const bool withKey = kind < 6;
        step.resendOf = withKey ? earlier : -1;
        step.note = "step " + std::to_string(earlier) + (withKey ? " sent again with its key" : " sent again as a new request");
    } else {
        step = madeFor(world, random, drawPage(random), actor, kind >= 10 && kind < 16);
        if (kind >= 16 && kind < 48) mutate.values(step);
        if (kind >= 48 && kind < 53) mutate.frame(step);
        if (kind >= 85 && kind < 88 && !sent.empty()) {
            // A key the server kept for another request: refused, whatever this one asks.
            step.resendOf = roll(random, 0, static_cast<int>(sent.size()) - 1);
            step.note = "with step " + std::to_string(step.resendOf) + "'s key on another request";
        }
    }
    // Flows have returned by now, so this touches single requests and the first of a repeated
    // batch. The text is added behind the note, which lets mutationOf still find the earlier kind
    // first.
    if (roll(random, 0, 99) < 12) {
        std::string how;
        step.advance = mutate.advance(world.now(), how);
        step.note += (step.note.empty() ? "" : ", ") + how;
    }
    std::vector<FuzzStep> out = {step};
    if (kind >= 53 && kind < 57) {
        // The same request again and again, each a new one: past the page's limit.
        const int times = roll(random, 3, 8);
        for (int i = 1; i < times; ++i) {
            FuzzStep again = step;
            again.advance = 0;
            again.resendOf = -1;
            again.note = "past its limit: " + std::to_string(i + 1) + " of " + std::to_string(times);
            out.push_back(again);
        }
    }
    return out;
}

// Called before the check, so a step that breaks an invariant is counted too. The status is looked
// at first: a refusal counts as one only in a 200 answer.
void RequestFuzzer::count(const FuzzStep& step, const Sent& sent) {
    Tally& t = m_pages[step.method + " " + step.page];
    ++t.sent;
    if (sent.status != 200) {
        ++t.failed;
    } else if (!sent.refusal.empty()) {
        ++t.refused;
    } else {
        ++t.applied;
    }
    ++m_mutations[mutationOf(step)];
}

std::optional<Found> RequestFuzzer::sequence(int index, std::ostream& out) {
    // Depends on the seed and the sequence's number alone, so sequence 37 can be run again with
    // `from` = 37, without the ones before it. The draws get a seed of their own, mixed once more
    // from the world's.
    const std::uint64_t worldSeed = mix(m_options.seed * 1000003ULL + static_cast<std::uint64_t>(index));
    FuzzWorld world(worldSeed);
    std::string fault;
    if (!world.start(fault)) {
        out << "the world of sequence " << index << " did not start: " << fault << "\n";
        Found found;
        found.breach = {"no world", fault};
        return found;
    }
    std::mt19937_64 random(mix(worldSeed));
    RecordInvariants invariants;
    std::vector<FuzzStep> steps;
    // The length is checked between batches, so a sequence may run over: with 59 of 60 steps sent,
    // a flow of four brings it to 63.
    while (static_cast<int>(steps.size()) < m_options.steps) {
        for (const FuzzStep& step : nextSteps(world, random, steps)) {
            world.pass(step.advance);
            const RecordSnapshot before = world.snapshot();
            const Sent sent = world.send(step);
            const RecordSnapshot after = world.snapshot();
            count(step, sent);
            // Each sent step is added exactly once, and before the check: re-sends count on these
            // positions, and a breach's steps must include the one that caused it.
            steps.push_back(step);
            for (const Breach& breach : invariants.check(step, sent, before, after, world.now())) {
                if (!m_options.strict) {
                    if (const KnownFaults::Fault* known = KnownFaults::match(breach, step.page)) {
                        const std::string where = std::string(known->page) == "*" ? "every page" : step.page;
                        ++m_known[breach.invariant + " on " + where + " (" + known->why + ")"];
                        continue;
                    }
                }
                Found found;
                found.breach = breach;
                found.page = step.page;
                found.step = static_cast<int>(steps.size()) - 1;
                found.steps = steps;
                found.worldSeed = worldSeed;
                return found;
            }
        }
    }
    return std::nullopt;
}

void RequestFuzzer::summary(std::ostream& out, int sequences, double seconds) const {
    int sent = 0;
    int applied = 0;
    int pagesApplied = 0;
    for (const auto& [page, t] : m_pages) {
        sent += t.sent;
        applied += t.applied;
        pagesApplied += t.applied > 0;
    }
    out << "request fuzz: seed " << m_options.seed << ", " << sequences << " sequences of " << m_options.steps
        << " steps, " << sent << " requests (" << applied << " applied) in " << std::fixed << std::setprecision(1)
        << seconds << " s; pages " << m_pages.size() << " of " << PageForms::all().size() << " sent, " << pagesApplied
        << " applied at least once\n";
    out << "mutations:";
    for (const auto& [kind, n] : m_mutations) out << " " << kind << " " << n << ";";
    out << "\n";
    for (const auto& [what, n] : m_known) out << "known (mended elsewhere): " << what << " x" << n << "\n";
    if (!m_options.tally) return;
    for (const PageForm& form : PageForms::all()) {
        // The key must be built as in count(), method, blank, path. A page that was not sent has
        // no entry and is listed with zeros.
        const auto it = m_pages.find(std::string(form.method) + " " + form.path);
        const Tally t = it == m_pages.end() ? Tally{} : it->second;
        out << "  " << form.method << " " << form.path << ": sent " << t.sent << ", applied " << t.applied << ", refused "
            << t.refused << ", other status " << t.failed << "\n";
    }
}

int RequestFuzzer::run(std::ostream& out) {
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    std::set<std::string> reported;
    int status = 0;
    int index = m_options.from;
    for (;; ++index) {
        // A time limit replaces the number of sequences. It is looked at between sequences, so the
        // last one may end after it, and the time spent on shrinking counts as well.
        if (m_options.seconds > 0 ? elapsed() >= m_options.seconds : index >= m_options.from + m_options.sequences) break;
        const std::optional<Found> found = sequence(index, out);
        if (!found) continue;
        const std::string kind = found->breach.invariant + " on " + found->page;
        // Further breaches of a kind already printed are passed over before the costly shrinking;
        // the status was set to 1 by the first.
        if (reported.count(kind)) continue;
        reported.insert(kind);
        status = 1;
        out << "breach in sequence " << index << " at step " << found->step << ": " << found->breach.invariant << ": "
            << found->breach.detail << "\n";
        Found shrunk = *found;
        shrunk.steps = shrink(*found, m_options.strict);
        // The shorter sequence may break the invariant with other numbers, so the detail is taken
        // from a new replay to match the printed steps.
        if (auto again = replay(shrunk.steps, shrunk.worldSeed, m_options.strict)) shrunk.breach = again->breach;
        out << "shrunk from " << found->steps.size() << " to " << shrunk.steps.size() << " steps; replay with --replay FILE:\n";
        out << report(shrunk);
        if (!m_options.keepGoing) {
            // The break skips the loop's own increment. Without this one, a breach in sequence 7
            // of a run from 0 would be summed up as 7 sequences instead of 8.
            ++index;
            break;
        }
    }
    summary(out, index - m_options.from, elapsed());
    return status;
}

}  // namespace requestfuzz
