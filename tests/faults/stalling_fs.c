// SPDX-License-Identifier: MIT
// A file system that serves a folder and can be told to stop answering, as
// a network server that went away looks to its clients. SIGUSR1 stops it:
// it reads no more requests, so that each one waits in the kernel as it does
// for a stopped sshfs (and a caller can still be killed). SIGUSR2 lets it
// answer again, the requests that came meanwhile first.
//
// Usage: stalling_fs SOURCE MOUNTPOINT
// It runs in the foreground; SIGTERM, SIGINT or SIGHUP unmount it and end it.
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <fuse.h>
#include <fuse_lowlevel.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

static int source = -1;
static atomic_int stalled;

static void stall(int signal_number)
{
    (void)signal_number;
    atomic_store(&stalled, 1);
}

static void answer(int signal_number)
{
    (void)signal_number;
    atomic_store(&stalled, 0);
}

// The path below the served folder, for the *at calls.
static const char* relative(const char* path)
{
    while (*path == '/')
        ++path;
    return *path ? path : ".";
}

static int result(int status)
{
    return status < 0 ? -errno : 0;
}

static void* stall_init(struct fuse_conn_info* connection, struct fuse_config* config)
{
    (void)connection;
    // Nothing is answered from the kernel's caches: each look reaches us, so
    // a stalled server stalls every call, as a server gone away does.
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    config->use_ino = 1;
    return NULL;
}

static int stall_getattr(const char* path, struct stat* status, struct fuse_file_info* file)
{
    if (file != NULL)
        return result(fstat((int)file->fh, status));
    return result(fstatat(source, relative(path), status, AT_SYMLINK_NOFOLLOW | AT_EMPTY_PATH));
}

static int stall_access(const char* path, int mode)
{
    return result(faccessat(source, relative(path), mode, AT_SYMLINK_NOFOLLOW));
}

static int stall_readlink(const char* path, char* buffer, size_t size)
{
    const ssize_t length = readlinkat(source, relative(path), buffer, size - 1);
    if (length < 0)
        return -errno;
    buffer[length] = '\0';
    return 0;
}

static int stall_readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset,
                         struct fuse_file_info* file, enum fuse_readdir_flags flags)
{
    (void)offset;
    (void)file;
    (void)flags;
    const int fd = openat(source, relative(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    DIR* listing = fdopendir(fd);
    if (listing == NULL) {
        const int error = errno;
        close(fd);
        return -error;
    }
    const struct dirent* entry;
    while ((entry = readdir(listing)) != NULL) {
        struct stat status;
        memset(&status, 0, sizeof status);
        status.st_ino = entry->d_ino;
        status.st_mode = (mode_t)(DTTOIF(entry->d_type));
        if (fill(buffer, entry->d_name, &status, 0, 0) != 0)
            break;
    }
    closedir(listing);
    return 0;
}

static int stall_mkdir(const char* path, mode_t mode)
{
    return result(mkdirat(source, relative(path), mode));
}

static int stall_rmdir(const char* path)
{
    return result(unlinkat(source, relative(path), AT_REMOVEDIR));
}

static int stall_unlink(const char* path)
{
    return result(unlinkat(source, relative(path), 0));
}

static int stall_symlink(const char* target, const char* path)
{
    return result(symlinkat(target, source, relative(path)));
}

static int stall_rename(const char* from, const char* to, unsigned int flags)
{
    if (flags != 0)
        return -EINVAL;
    return result(renameat(source, relative(from), source, relative(to)));
}

static int stall_chmod(const char* path, mode_t mode, struct fuse_file_info* file)
{
    if (file != NULL)
        return result(fchmod((int)file->fh, mode));
    return result(fchmodat(source, relative(path), mode, 0));
}

static int stall_truncate(const char* path, off_t size, struct fuse_file_info* file)
{
    if (file != NULL)
        return result(ftruncate((int)file->fh, size));
    const int fd = openat(source, relative(path), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    const int status = result(ftruncate(fd, size));
    close(fd);
    return status;
}

static int stall_utimens(const char* path, const struct timespec times[2], struct fuse_file_info* file)
{
    if (file != NULL)
        return result(futimens((int)file->fh, times));
    return result(utimensat(source, relative(path), times, AT_SYMLINK_NOFOLLOW));
}

static int stall_create(const char* path, mode_t mode, struct fuse_file_info* file)
{
    const int fd = openat(source, relative(path), file->flags | O_CLOEXEC, mode);
    if (fd < 0)
        return -errno;
    file->fh = (uint64_t)fd;
    return 0;
}

static int stall_open(const char* path, struct fuse_file_info* file)
{
    const int fd = openat(source, relative(path), file->flags | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    file->fh = (uint64_t)fd;
    return 0;
}

static int stall_read(const char* path, char* buffer, size_t size, off_t offset, struct fuse_file_info* file)
{
    (void)path;
    const ssize_t count = pread((int)file->fh, buffer, size, offset);
    return count < 0 ? -errno : (int)count;
}

static int stall_write(const char* path, const char* buffer, size_t size, off_t offset,
                       struct fuse_file_info* file)
{
    (void)path;
    const ssize_t count = pwrite((int)file->fh, buffer, size, offset);
    return count < 0 ? -errno : (int)count;
}

static int stall_release(const char* path, struct fuse_file_info* file)
{
    (void)path;
    // Closing never waits: the kernel does not wait for it either.
    close((int)file->fh);
    return 0;
}

static int stall_statfs(const char* path, struct statvfs* status)
{
    (void)path;
    return result(fstatvfs(source, status));
}

static const struct fuse_operations operations = {
    .init = stall_init,
    .getattr = stall_getattr,
    .access = stall_access,
    .readlink = stall_readlink,
    .readdir = stall_readdir,
    .mkdir = stall_mkdir,
    .rmdir = stall_rmdir,
    .unlink = stall_unlink,
    .symlink = stall_symlink,
    .rename = stall_rename,
    .chmod = stall_chmod,
    .truncate = stall_truncate,
    .utimens = stall_utimens,
    .create = stall_create,
    .open = stall_open,
    .read = stall_read,
    .write = stall_write,
    .release = stall_release,
    .statfs = stall_statfs,
};

// One request at a time; none is read while stalled. The signals interrupt
// the read (no SA_RESTART), so a stall begins at once.
static int serve(struct fuse_session* session)
{
    const struct timespec step = {0, 5 * 1000 * 1000};
    struct fuse_buf buffer;
    memset(&buffer, 0, sizeof buffer);
    int status = 0;
    while (!fuse_session_exited(session)) {
        if (atomic_load(&stalled)) {
            nanosleep(&step, NULL);
            continue;
        }
        const int received = fuse_session_receive_buf(session, &buffer);
        if (received == -EINTR || received == -EAGAIN)
            continue;
        if (received <= 0) {
            status = received;
            break;
        }
        fuse_session_process_buf(session, &buffer);
    }
    free(buffer.mem);
    return status < 0 ? 1 : 0;
}

int main(int argc, char* argv[])
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s SOURCE MOUNTPOINT\n", argv[0]);
        return 2;
    }
    source = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (source < 0) {
        fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], strerror(errno));
        return 1;
    }
    struct sigaction action;
    memset(&action, 0, sizeof action);
    sigemptyset(&action.sa_mask);
    action.sa_handler = stall;
    sigaction(SIGUSR1, &action, NULL);
    action.sa_handler = answer;
    sigaction(SIGUSR2, &action, NULL);

    char* options[] = {argv[0], "-o", "fsname=quillendar-stalling,subtype=stalling", NULL};
    struct fuse_args arguments = FUSE_ARGS_INIT(3, options);
    struct fuse* fs = fuse_new(&arguments, &operations, sizeof operations, NULL);
    if (fs == NULL)
        return 1;
    int status = 1;
    if (fuse_mount(fs, argv[2]) == 0) {
        struct fuse_session* session = fuse_get_session(fs);
        if (fuse_set_signal_handlers(session) == 0) {
            status = serve(session);
            fuse_remove_signal_handlers(session);
        }
        fuse_unmount(fs);
    }
    fuse_destroy(fs);
    close(source);
    return status;
}
