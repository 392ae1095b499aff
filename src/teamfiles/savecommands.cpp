#include "teamfiles/savecommands.h"

#include "teamfiles/teamfile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkoran {

namespace {

constexpr const char* InvalidFilename = "Invalid filename";
std::string teamLabel(Player player) {
    return "Team " + std::to_string(playerNumber(player));
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) about a literal
// added in front of a temporary string.
std::string refusalPart(std::string_view name) {
    std::string part;
    part.reserve(name.size() + 6);
    part += '"';
    part.append(name);
    part += ".mle\"";
    return part;
}

// A fleet file counts ship numbers 1 to 25 only; a team holding a higher
// number would lose that ship without a word, so it is refused instead.
Status checkFleetShips(Player player, const Team& team, const SaveContext& context) {
    if (!context.hasSc3)
        return success();
    const std::size_t lastSlotInUse = std::min<std::size_t>(context.lastSlot, team.size() - 1);
    for (std::size_t slot = 0; slot <= lastSlotInUse; ++slot) {
        if (team[slot] > FleetShipNumbers) {
            return Error{teamLabel(player) + " cannot be saved as a Star Control 3 fleet file: it holds ship number "
                         + std::to_string(team[slot]) + ", and a fleet file counts ship numbers 1 to 25 only"};
        }
    }
    return success();
}

std::string temporaryName() {
    // Unique enough to make a clash with a leftover file rare; a clash is
    // retried with the next name anyway.
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t value = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    value ^= static_cast<std::uint64_t>(::getpid()) << 32;
    value += counter.fetch_add(1, std::memory_order_relaxed) * 0x9E3779B97F4A7C15u;
    value ^= value >> 29;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    // A leading "." hides the file, and it does not end in ".mle", so the
    // game never lists it while it is being written.
    return std::string(".velkoran-") + text + ".tmp";
}

// On Windows a read-only file cannot be replaced; after a rename on POSIX
// the target's own permissions would not matter at all. The program keeps
// the Windows promise: a target that this process may not write, or that
// has no write permission bit for anyone (which root's access() ignores), is
// refused.
struct ExistingTarget {
    int refused = 0; // 0, or the errno value that refuses the save
    bool exists = false;
    struct stat status {};
};

ExistingTarget checkExistingTarget(const std::string& target) {
    ExistingTarget existing;
    if (::lstat(target.c_str(), &existing.status) != 0)
        return existing; // a missing target is normal; other errors show at creation
    existing.exists = true;
    const mode_t mode = existing.status.st_mode;
    if (S_ISDIR(mode)) {
        existing.refused = EISDIR;
    } else if (S_ISREG(mode)) {
        if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            existing.refused = EACCES;
        else if (::access(target.c_str(), W_OK) != 0)
            existing.refused = errno;
    }
    return existing;
}

bool writeAll(int descriptor, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Writes `bytes` as `target` inside `folder`: a new hidden file, flushed to
// disk, then renamed over the target. Every failure removes the hidden file
// and leaves an earlier target as it was. Returns 0 or the failed step's
// errno value.
int writeFileAtomically(const std::string& folder, const std::string& target,
                        const std::vector<unsigned char>& bytes) {
    const ExistingTarget existing = checkExistingTarget(target);
    if (existing.refused != 0)
        return existing.refused;

    std::string temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        temporary = folder + "/" + temporaryName();
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (descriptor < 0 && errno != EEXIST)
            return errno;
    }
    if (descriptor < 0)
        return EEXIST;

    // The new file keeps the permissions and, where allowed, the owner of
    // the file it replaces. Failing to do so loses no data, so it is no
    // failure of the save.
    if (existing.exists && S_ISREG(existing.status.st_mode)) {
        (void)::fchmod(descriptor, existing.status.st_mode & 0777);
        if (existing.status.st_uid != ::geteuid() || existing.status.st_gid != ::getegid())
            (void)::fchown(descriptor, existing.status.st_uid, existing.status.st_gid);
    }

    const auto fail = [&](int error, bool open) {
        if (open)
            ::close(descriptor);
        ::unlink(temporary.c_str());
        return error;
    };
    if (!writeAll(descriptor, bytes))
        return fail(errno, true);
    if (::fsync(descriptor) != 0)
        return fail(errno, true);
    // Linux closes the descriptor even when close() reports EINTR, and the
    // data is already on disk after fsync(), so only other errors count.
    if (::close(descriptor) != 0 && errno != EINTR)
        return fail(errno, false);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return fail(errno, false);

    // Make the rename itself durable. The new file is already in place, so
    // a failure here is not reported as a failed save.
    const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor >= 0) {
        (void)::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return 0;
}

} // namespace

std::string ioErrorMessage(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        return InvalidFilename;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return "File access denied";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    default:
        break;
    }
    int code = errnoValue;
    switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
        code = 112; // ERROR_DISK_FULL
        break;
    case ENAMETOOLONG:
        code = 206; // ERROR_FILENAME_EXCED_RANGE
        break;
    case EINVAL:
    case EILSEQ:
        code = 123; // ERROR_INVALID_NAME
        break;
    case ETXTBSY:
    case EBUSY:
        code = 32; // ERROR_SHARING_VIOLATION
        break;
    case EIO:
        code = 1117; // ERROR_IO_DEVICE
        break;
    default:
        break;
    }
    return "I/O error " + std::to_string(code);
}

Result<std::string> SaveTeam(Player player, const Team& team, std::string_view name,
                             const SaveContext& context) {
    // Without a known folder the path would name a file at the root of the
    // file system; nothing is written.
    if (context.savingFolder.empty())
        return Error{InvalidFilename};
    if (Status fleetCheck = checkFleetShips(player, team, context); !fleetCheck)
        return fleetCheck.error();

    std::string target;
    std::vector<unsigned char> bytes;
    if (context.hasSc3) {
        target = context.savingFolder + "/FLEET00" + static_cast<char>('0' + playerIndex(player)) + ".SAV";
        bytes = fleetFileBytes(team, context.lastSlot, name);
    } else {
        // The name check runs before a save, but the path must never leave
        // the saving folder or be cut short at a 0 byte, whoever calls this.
        if (name.find('/') != std::string_view::npos)
            return Error{InvalidFilename};
        if (name.find('\0') != std::string_view::npos)
            return Error{ioErrorMessage(EINVAL)};
        target = context.savingFolder + "/" + std::string(name) + ".mle";
        bytes = teamFileBytes(team, name);
    }
    if (const int failure = writeFileAtomically(context.savingFolder, target, bytes); failure != 0)
        return Error{ioErrorMessage(failure)};
    return target;
}

SaveOutcome saveOneTeam(Player player, const Team& team, std::string_view name, const SaveContext& context) {
    if (!IsValidFileName(name, context.hasSc3))
        return {SaveOutcome::Kind::Refused, "Invalid filename: " + refusalPart(name), {}};
    Result<std::string> saved = SaveTeam(player, team, name, context);
    if (!saved)
        return {SaveOutcome::Kind::Failed, saved.error().message, {}};
    return {SaveOutcome::Kind::Saved, teamLabel(player) + " saved.", {std::move(saved).value()}};
}

SaveOutcome saveBothTeams(const Team& team1, std::string_view name1, const Team& team2,
                          std::string_view name2, const SaveContext& context) {
    if (!IsValidFileName(name1, context.hasSc3) || !IsValidFileName(name2, context.hasSc3)) {
        return {SaveOutcome::Kind::Refused,
                "Invalid filename: " + refusalPart(name1) + " and/or " + refusalPart(name2),
                {}};
    }
    // Everything that can be known before writing is checked for both teams
    // first, so that a refusal never leaves team 1 saved and team 2 not.
    if (context.savingFolder.empty())
        return {SaveOutcome::Kind::Failed, InvalidFilename, {}};
    if (Status check = checkFleetShips(Player::One, team1, context); !check)
        return {SaveOutcome::Kind::Failed, check.error().message, {}};
    if (Status check = checkFleetShips(Player::Two, team2, context); !check)
        return {SaveOutcome::Kind::Failed, check.error().message, {}};

    SaveOutcome outcome{SaveOutcome::Kind::Saved, "Both teams saved.", {}};
    Result<std::string> first = SaveTeam(Player::One, team1, name1, context);
    if (!first)
        return {SaveOutcome::Kind::Failed, first.error().message, {}};
    outcome.written.push_back(std::move(first).value());
    Result<std::string> second = SaveTeam(Player::Two, team2, name2, context);
    if (!second) {
        outcome.kind = SaveOutcome::Kind::Failed;
        outcome.message = second.error().message;
        return outcome;
    }
    outcome.written.push_back(std::move(second).value());
    return outcome;
}

} // namespace velkoran
