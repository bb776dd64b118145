/* The least a careful tool does to write a file: read the finished bytes,
 * write them to a temporary file beside the target, make them durable with
 * fsync and rename the temporary file over the target. The benchmark
 * compares a whole norvane run with this.
 *
 * Usage: durable_floor SOURCE TARGET */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char bytes[1 << 20];

int main(int argc, char **argv) {
  if (argc != 3) {
    fputs("usage: durable_floor SOURCE TARGET\n", stderr);
    return 2;
  }
  int in = open(argv[1], O_RDONLY);
  if (in < 0) return 1;
  size_t size = 0;
  for (;;) {
    ssize_t got = read(in, bytes + size, sizeof bytes - size);
    if (got <= 0) break;
    size += (size_t)got;
  }
  close(in);

  char temporary[4096];
  if (snprintf(temporary, sizeof temporary, "%s.XXXXXX", argv[2]) >= (int)sizeof temporary)
    return 1;
  int out = mkstemp(temporary);
  if (out < 0) return 1;
  size_t done = 0;
  while (done < size) {
    ssize_t wrote = write(out, bytes + done, size - done);
    if (wrote <= 0) return 1;
    done += (size_t)wrote;
  }
  if (fsync(out) != 0 || close(out) != 0) return 1;
  return rename(temporary, argv[2]) == 0 ? 0 : 1;
}
