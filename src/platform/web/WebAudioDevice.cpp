/*
 * Plays the game's mix through the browser's Web Audio. Setting up the device creates
 * Module.leapwayAudio, whose start makes the context and the output node. From then on the output
 * pulls: the worklet posts a request for frames, the page's thread answers it through
 * leapway_audio_fill and g_device, the mixer writes into samples_, and a copy goes back to the
 * worklet's queue. A ScriptProcessor takes the same samples directly in its callback. Tab
 * visibility and the upright flag meet in apply, which suspends or resumes the context.
 */
#include "platform/web/WebAudioDevice.h"

#include <emscripten.h>

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

namespace {

constexpr int kChunkFrames = 1024;   // asked for at a time
constexpr int kAheadFrames = 4096;   // kept queued in the worklet: about 93 ms at the mixer's rate

// The device that leapway_audio_fill reaches from the page. While it is null, the page gets a null
// pointer and no samples.
platform::web::WebAudioDevice* g_device = nullptr;

}  // namespace

// clang-format off
EM_JS(int, leapway_audio_set_up, (int rate, int chunk, int ahead), {
  if (!(window.AudioContext || window.webkitAudioContext)) return 0;
  const worklet = `
    class LeapwayOutput extends AudioWorkletProcessor {
      constructor(options) {
        super();
        this.chunks = []; this.offset = 0; this.queued = 0; this.asked = 0;
        this.chunk = options.processorOptions.chunk; this.ahead = options.processorOptions.ahead;
        // Samples are interleaved stereo, so 2048 floats count as 1024 frames. An answer to a
        // request made before a flush can arrive after the counts were zeroed, so asked is held at
        // 0 or more.
        this.port.onmessage = (event) => {
          if (event.data === "flush") { this.chunks = []; this.offset = 0; this.queued = 0; this.asked = 0; return; }
          this.asked = Math.max(0, this.asked - event.data.length / 2);
          this.chunks.push(event.data);
          this.queued += event.data.length / 2;
        };
      }
      process(inputs, outputs) {
        const left = outputs[0][0], right = outputs[0][1] || left;
        let i = 0;
        while (i < left.length && this.chunks.length > 0) {
          const chunk = this.chunks[0];
          // The offset advances by one left and right pair per frame and survives between calls,
          // so a chunk can span several output blocks and a block can span two chunks.
          for (; i < left.length && this.offset < chunk.length; i++, this.offset += 2) {
            left[i] = chunk[this.offset];
            right[i] = chunk[this.offset + 1];
          }
          if (this.offset >= chunk.length) { this.chunks.shift(); this.offset = 0; }
        }
        this.queued = Math.max(0, this.queued - i);
        // When the queue runs dry, the rest of the block is silence.
        for (; i < left.length; i++) { left[i] = 0; right[i] = 0; }
        // Counting unanswered requests keeps the same gap from being asked for twice. At the start
        // both counts are 0, so four requests of 1024 go out to reach 4096; after that, a new one
        // goes out only when the sum drops below 4096.
        while (this.queued + this.asked < this.ahead) { this.port.postMessage(this.chunk); this.asked += this.chunk; }
        return true;
      }
    }
    registerProcessor("leapway-output", LeapwayOutput);`;
  const samples = (frames) => {
    const at = Module._leapway_audio_fill(frames);
    return at ? HEAPF32.subarray(at >> 2, (at >> 2) + frames * 2) : null;
  };
  const audio = Module.leapwayAudio = {context: null, node: null, output: "", hidden: document.hidden, upright: false};
  // Made at the first tap, click or key (the page calls it): a context made before would not start.
  audio.start = () => {
    if (audio.context) return audio.apply();
    const Context = window.AudioContext || window.webkitAudioContext;
    try {
      audio.context = new Context({sampleRate: rate, latencyHint: "interactive"});
    } catch (error) {
      console.warn("Leapway: no sound in this browser", error);
      // Later taps then neither try again nor repeat the warning.
      audio.start = () => {};
      return;
    }
    const context = audio.context;
    const connect = (node, output) => {
      node.connect(context.destination);
      audio.node = node;
      audio.output = output;
    };
    if (context.audioWorklet && window.AudioWorkletNode) {
      // addModule loads from an address, so the source text is wrapped in a blob URL, released
      // once loading has succeeded or failed.
      const url = URL.createObjectURL(new Blob([worklet], {type: "text/javascript"}));
      context.audioWorklet.addModule(url).then(() => {
        const node = new AudioWorkletNode(context, "leapway-output",
                                          {numberOfInputs: 0, outputChannelCount: [2], processorOptions: {chunk, ahead}});
        node.port.onmessage = (event) => {
          const mixed = samples(event.data);
          if (mixed) {
            // The samples are a view into the game's memory, which the next fill overwrites and
            // which cannot be transferred. The copy owns its buffer, so that one can be handed
            // over.
            const copy = mixed.slice();
            node.port.postMessage(copy, [copy.buffer]);
          }
        };
        connect(node, "AudioWorklet");
      }).catch((error) => console.warn("Leapway: the sound could not start", error))
        .finally(() => URL.revokeObjectURL(url));
    } else {
      const node = context.createScriptProcessor(chunk, 0, 2);
      node.onaudioprocess = (event) => {
        const left = event.outputBuffer.getChannelData(0), right = event.outputBuffer.getChannelData(1);
        const mixed = samples(left.length);
        for (let i = 0; i < left.length; i++) {
          left[i] = mixed ? mixed[2 * i] : 0;
          right[i] = mixed ? mixed[2 * i + 1] : 0;
        }
      };
      connect(node, "ScriptProcessor");
    }
    audio.apply();
  };
  // Quiet while hidden or upright; coming back, what was queued before is dropped first.
  audio.apply = () => {
    const context = audio.context;
    if (!context || context.state === "closed") return;
    const quiet = audio.hidden || audio.upright;
    if (quiet && context.state === "running") {
      context.suspend().catch(() => {});
    } else if (!quiet && context.state === "suspended") {
      // Only the worklet node has a port; the ScriptProcessor keeps no queue of its own to flush.
      if (audio.node && audio.node.port) audio.node.port.postMessage("flush");
      context.resume().catch(() => {});
    }
  };
  document.addEventListener("visibilitychange", () => {
    audio.hidden = document.hidden;
    audio.apply();
  });
  return 1;
});

// The node stays null until the worklet's module has loaded, so a running context alone does not
// mean that samples are being pulled.
EM_JS(int, leapway_audio_running, (), {
  const audio = Module.leapwayAudio;
  return audio && audio.node && audio.context.state === "running" ? 1 : 0;
});

// An unchanged value returns early, so repeated calls cost little.
EM_JS(void, leapway_audio_set_upright, (int upright), {
  const audio = Module.leapwayAudio;
  if (!audio || audio.upright === !!upright) return;
  audio.upright = !!upright;
  audio.apply();
});

EM_JS(void, leapway_audio_close, (), {
  const audio = Module.leapwayAudio;
  if (audio && audio.context) audio.context.close().catch(() => {});
  Module.leapwayAudio = null;
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE const float* leapway_audio_fill(int frames) {
  return g_device && frames > 0 ? g_device->fill(frames) : nullptr;
}

namespace platform::web {

// Without Web Audio, g_device is left alone, so isOpen stays false and the destructor has nothing
// to close.
WebAudioDevice::WebAudioDevice(audio::Mixer& mixer, Log& log) : mixer_(mixer) {
  if (!leapway_audio_set_up(audio::kMixRate, kChunkFrames, kAheadFrames)) {
    log.info("No sound device (this browser has no Web Audio): playing silently");
    return;
  }
  g_device = this;
  samples_.resize(kChunkFrames * 2);
  log.info("Sound device: the page's Web Audio, started by the first tap, click or key");
}

WebAudioDevice::~WebAudioDevice() {
  if (g_device != this) return;
  // Cleared before closing, so a request still on its way from the worklet finds no device.
  g_device = nullptr;
  leapway_audio_close();
}

bool WebAudioDevice::isOpen() const { return g_device == this && leapway_audio_running(); }

// The buffer only grows, and the next call reuses it: the caller must take the samples before
// asking again.
const float* WebAudioDevice::fill(int frames) {
  if (samples_.size() < static_cast<std::size_t>(frames) * 2) samples_.resize(static_cast<std::size_t>(frames) * 2);
  mixer_.mix(samples_.data(), frames);
  return samples_.data();
}

void setSoundUpright(bool upright) { leapway_audio_set_upright(upright); }

}  // namespace platform::web
