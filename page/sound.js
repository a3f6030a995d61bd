// Sound: the game's square wave, made by the game's own code buffer by buffer on its clock,
// on the page's thread, and played by an audio worklet that asks for each buffer by message.
// Browsers let a page sound only after a key or a click, so it starts at the first.
const bufferFrames = 1024;

export class Sound {
  constructor() {
    this.audio = null;
    this.gain = null;
    this.loudness = 1;
  }

  // `share` of the game's own loudness, 0 to 1.
  setLoudness(share) {
    this.loudness = share;
    if (this.gain) this.gain.gain.value = share;
  }

  start(bridge) {
    if (this.audio) {
      if (this.audio.state === 'suspended') this.audio.resume();
      return;
    }
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    // Without an audio worklet there is no sound; the page says so (features.js).
    if (!AudioContext || !window.AudioWorkletNode || !bridge) return;
    const audio = new AudioContext();
    this.audio = audio;
    this.gain = audio.createGain();
    this.gain.gain.value = this.loudness;
    this.gain.connect(audio.destination);
    audio.audioWorklet.addModule('sound-worklet.js').then(() => {
      const node = new AudioWorkletNode(audio, 'game-sound',
        { numberOfInputs: 0, outputChannelCount: [1], processorOptions: { bufferFrames } });
      const memory = bridge.allocate(bufferFrames * Float32Array.BYTES_PER_ELEMENT);
      node.port.onmessage = () => {
        const samples = new Float32Array(bufferFrames);
        bridge.fillAudio(memory, samples, audio.sampleRate);
        node.port.postMessage(samples, [samples.buffer]);
      };
      node.connect(this.gain);
    }, (error) => console.warn(`No sound: ${error.message}`));
  }
}
