// Reads the 8-bit RGB and RGBA PNG pictures chromium takes, so checks can look at their pixels.
import {inflateSync} from "node:zlib";

export class PNG {
  static read(bytes) {
    const data = Buffer.from(bytes);
    if (data.readUInt32BE(0) !== 0x89504e47) throw new Error("not a PNG picture");
    let offset = 8;
    let width = 0, height = 0, channels = 0;
    const compressed = [];
    while (offset < data.length) {
      const length = data.readUInt32BE(offset);
      const type = data.toString("latin1", offset + 4, offset + 8);
      const body = data.subarray(offset + 8, offset + 8 + length);
      if (type === "IHDR") {
        width = body.readUInt32BE(0);
        height = body.readUInt32BE(4);
        const depth = body[8], colour = body[9], interlace = body[12];
        if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0)
          throw new Error(`a PNG of depth ${depth}, colour type ${colour}, interlace ${interlace} is not read here`);
        channels = colour === 6 ? 4 : 3;
      } else if (type === "IDAT") {
        compressed.push(body);
      }
      offset += 12 + length;
    }
    return new PNG(width, height, channels, unfilter(inflateSync(Buffer.concat(compressed)), width, height, channels));
  }

  constructor(width, height, channels, pixels) {
    Object.assign(this, {width, height, channels, pixels});
  }

  // [r, g, b] of the pixel at index i (row by row).
  pixel(i) {
    const at = i * this.channels;
    return [this.pixels[at], this.pixels[at + 1], this.pixels[at + 2]];
  }
}

function unfilter(raw, width, height, channels) {
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? out[y * stride + x - channels] : 0;
      const up = y > 0 ? out[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      out[y * stride + x] = value & 0xff;
    }
  }
  return out;
}
