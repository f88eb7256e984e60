#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
// Pixelates, then snaps each pixel to the nearest colour of a small palette; amount mixes it in.
uniform vec4 _Palette[16];
uniform float _PaletteSize;
uniform float _PixelSize;
uniform float _Amount;
uniform vec4 _MainTex_TexelSize;
void main() {
  vec2 res = _MainTex_TexelSize.zw;
  float px = max(_PixelSize, 1.0);
  vec2 uv = (floor(vUV * res / px) * px + px * 0.5) / res;
  vec4 c = texture(_MainTex, uv);
  vec3 best = _Palette[0].rgb;
  float bestD = 1e9;
  int n = int(clamp(_PaletteSize, 1.0, 16.0));
  for (int i = 0; i < n; ++i) {
    vec3 d = c.rgb - _Palette[i].rgb;
    float dd = dot(d, d);
    if (dd < bestD) { bestD = dd; best = _Palette[i].rgb; }
  }
  vec4 src = texture(_MainTex, vUV);
  fragColor = vec4(mix(src.rgb, best, clamp(_Amount, 0.0, 1.0)), src.a);
}
